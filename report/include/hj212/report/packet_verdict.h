// The verdict on one packet, as --check prints it and --explain heads its block with: the
// status, the reason, and the facts behind it. A bad packet's reason ends with the explanation
// (hj212/explanation.h) when one holds; explanations are tried for bad packets only, so that a
// good log costs nothing more. A packet that verifies can still be doubtful: lower-case check
// digits, a data segment over 1024 bytes, a Flag and packet numbers that disagree; --strict fails
// those, otherwise the last two are warnings.
//
// Flag and the packet numbers are read only where the fields are read anyway or failures are
// wanted: by --explain and by --check --strict. Reading the fields of every packet of a log
// costs more than checking it (about 20 ns a packet against 75 on the build machine).
#ifndef HJ212_REPORT_PACKET_VERDICT_H_
#define HJ212_REPORT_PACKET_VERDICT_H_

#include <cstdint>
#include <string>

#include "hj212/explanation.h"
#include "hj212/packet.h"

namespace hj212::report {

enum class Status { kOk, kFailed, kWarning };

// "ok", "failed" or "warning", as programs read it.
const char* StatusName(Status status);

struct Verdict {
  Status status = Status::kOk;
  std::string reason;            // as the text line gives it, without "warning: "; "OK" when ok
  std::string found;             // the packet's `found` as it may be shown: PW masked
  std::string check_digits;      // Hj212CheckDigits as they may be shown: PW masked
  bool declared_hidden = false;  // the length field lies in a password and is masked
  const char* explanation = nullptr;  // the rule that explains the fault, if one does
  // A fixed name for programs of what is wrong: the packet's fault (Hj212FaultName), or the
  // first doubt, such as "lower-case-check-value"; null when nothing is.
  const char* fault = nullptr;
};

struct Judging {
  bool strict = false;              // doubts fail the packet instead of warning
  bool read_fields = false;         // Flag and the packet numbers are checked
  bool show_password = false;       // the packet's `found` quoted as it is
  bool starts_in_password = false;  // the packet's "##" stands in a password (password_mask.h)
};

Verdict JudgePacket(const Hj212Packet& packet, const Judging& judging,
                    Hj212TextConverter& converter);

// One line that --check prints: a verdict and where it stands.
struct ReportEntry {
  Verdict verdict;
  std::uint64_t line = 0;               // 0 for an entry about a whole input
  const Hj212Packet* packet = nullptr;  // the packet it is about, if any
};

}  // namespace hj212::report

#endif  // HJ212_REPORT_PACKET_VERDICT_H_
