// PW is an access password, and logs are full of them: nothing that hj212crc prints shows a
// password unless --show-password asks for it, not even the few bytes a reason quotes. A
// password is the value of PW, and of NewPW in the CP area of a request that changes it.
#ifndef HJ212_CLI_PASSWORD_MASK_H_
#define HJ212_CLI_PASSWORD_MASK_H_

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "hj212_packet.h"

// What a password is shown as: always six stars, so that not even its length shows.
inline constexpr std::string_view kMaskedPassword = "******";

bool IsPasswordKey(std::string_view key);

// The passwords of one packet, found once for any number of views into its bytes.
class PasswordMask {
 public:
  explicit PasswordMask(const Hj212Packet& packet);
  // `part`, a view into packet.bytes, with each byte of a password replaced by '*'.
  std::string operator()(std::string_view part) const;

 private:
  std::string_view bytes_;
  std::vector<std::pair<std::size_t, std::size_t>> passwords_;  // where each starts and ends
};

inline std::string WithoutPassword(const Hj212Packet& packet, std::string_view part) {
  return PasswordMask(packet)(part);
}

#endif  // HJ212_CLI_PASSWORD_MASK_H_
