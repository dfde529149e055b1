// One packet as --explain shows it: its verdict, its parts and its fields read and decoded, every
// text escaped for showing (shown_text.h) and every PW value masked unless --show-password. The
// text block and the JSON object are both written from it.
#ifndef HJ212_REPORT_PACKET_VIEW_H_
#define HJ212_REPORT_PACKET_VIEW_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "hj212/code_names.h"
#include "hj212/explanation.h"
#include "hj212/fields.h"
#include "hj212/packet.h"
#include "hj212/report/packet_verdict.h"
#include "hj212/report/shown_text.h"

namespace hj212::report {

// How a packet is viewed: the encoding its text is shown from, and whether passwords are shown
// as they are.
struct ViewOptions {
  Encoding encoding = Encoding::kUtf8;
  bool show_password = false;
};

struct ShownField {
  std::string key;
  std::string value;
  bool has_value = true;
  std::string meaning;  // QN as a date and time, Flag decoded; empty when there is nothing to add
  const Hj212CodeName* name = nullptr;  // what ST's or CN's code names, if it is known
};

struct ShownCpEntry {
  std::size_t group = 0;
  std::string code;
  std::string suffix;
  std::string value;
  bool has_value = true;
  const Hj212CodeName* name = nullptr;  // the pollutant or parameter the code names, if known
};

struct PacketView {
  Verdict verdict;
  std::string header;                     // "##" and the length field as received
  std::optional<std::uint32_t> declared;  // the declared length, once the length field was read
  std::size_t segment_bytes = 0;          // of the data segment as found (Hj212DataSegment)
  const char* encoding = "UTF-8";         // the one chosen for showing text
  std::optional<std::size_t> segment_characters;  // in that encoding, if valid in it
  std::vector<ShownField> fields;
  std::optional<std::string> qn_time;  // "2024-05-01T10:00:00.123"
  std::optional<Hj212Flag> flag;
  bool has_cp = false;
  std::size_t cp_groups = 0;
  std::vector<ShownCpEntry> cp;
  std::optional<std::string> check_value;  // the four characters where it stands, as received
  std::optional<std::uint16_t> computed;   // of the data segment as found, when it is whole
};

// `starts_in_password`: the packet's "##" stands in a password of the one before (password_mask.h).
PacketView ViewPacket(const Hj212Packet& packet, const ViewOptions& options,
                      Hj212TextConverter& converter, bool starts_in_password = false);

}  // namespace hj212::report

#endif  // HJ212_REPORT_PACKET_VIEW_H_
