// PW is an access password, and logs are full of them: nothing that hj212crc prints shows a
// password unless --show-password asks for it, not even the few bytes a reason quotes. A
// password is the value of PW, and of NewPW in the CP area of a request that changes it, in any
// case and with white space or line breaks put in around the key, as web pages and editors
// put them in.
#ifndef HJ212_REPORT_PASSWORD_MASK_H_
#define HJ212_REPORT_PASSWORD_MASK_H_

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "hj212/packet.h"

namespace hj212::report {

// What a password is shown as: always six stars, so that not even its length shows.
inline constexpr std::string_view kMaskedPassword = "******";

// "PW" or "NewPW" in any case, with white space, control characters and '*' around it.
bool IsPasswordKey(std::string_view key);

// The passwords of one packet, found once for any number of views into its bytes.
//
// A "##" inside a password can start a packet of its own when the packet around it fails (the
// scan goes on at that header): then the next packet starts inside a password, and its bytes up
// to the first ';', '&' or line end are the rest of that password.
class PasswordMask {
 public:
  explicit PasswordMask(const Hj212Packet& packet, bool starts_in_password = false);
  // `part`, a view into packet.bytes, with each byte of a password replaced by '*'.
  std::string operator()(std::string_view part) const;
  // Whether a password is still open where the packet's span ends, so that the packet after it
  // starts inside that password.
  bool OpenAtEnd(const Hj212Packet& packet) const;

 private:
  std::string_view bytes_;
  std::vector<std::pair<std::size_t, std::size_t>> passwords_;  // where each starts and ends
};

// Follows the packets of one input in the order reported: whether each starts inside a password
// of the one before it. Only a packet that failed can have one open at its end.
class PasswordCarry {
 public:
  // Called once for each packet, in order.
  bool StartsInPassword(const Hj212Packet& packet) {
    const bool starts = open_;
    open_ =
        packet.fault != Hj212PacketFault::kNone && PasswordMask(packet, starts).OpenAtEnd(packet);
    return starts;
  }
  // Text outside packets came between, or another input begins.
  void Reset() { open_ = false; }

 private:
  bool open_ = false;
};

inline std::string WithoutPassword(const Hj212Packet& packet, std::string_view part,
                                   bool starts_in_password = false) {
  return PasswordMask(packet, starts_in_password)(part);
}

}  // namespace hj212::report

#endif  // HJ212_REPORT_PASSWORD_MASK_H_
