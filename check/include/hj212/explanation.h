// Why a packet failed: the mistakes senders usually make, each tried against the bytes of a
// packet that the scanner (packet_scanner.h) reported with a fault.
//
// The facts of a fault say what is wrong ("check value 24C0, computed 47C0"); an explanation
// says what the sender did differently, and only when the bytes prove it: the rule reproduces
// exactly what the packet declares ("24C0 is the value of the data segment encoded as GBK (it
// was sent as UTF-8)"). The rules stand in one table in hj212_explanation.cpp, tried in order,
// the likeliest first; the first that holds is the explanation. Each is told apart from the
// others by the bytes it hashes or counts and by the routine it uses.
//
// A rule that hashes other bytes with this check can hold by chance, since the check has only 256
// values: 1 in 256 for each such rule tried. A sender's mistake repeats in all its packets, so
// an explanation that recurs over many packets is proof; one on a single packet is a hint.
#ifndef HJ212_EXPLANATION_H_
#define HJ212_EXPLANATION_H_

#include <optional>
#include <string>
#include <string_view>

#include "hj212/packet.h"

// Converts text between UTF-8 and GBK (code page 936, as a Simplified-Chinese Windows system has
// it), for the rules that compare encodings. The library leaves conversion to the platform, which
// has the code page's own table; without a converter those rules are not tried.
class Hj212TextConverter {
 public:
  // Each sets `out` and returns true, or returns false when `text` is not valid in its encoding
  // or holds a character the other encoding lacks. Nothing is ever replaced.
  virtual bool Utf8ToGbk(std::string_view text, std::string& out) = 0;
  virtual bool GbkToUtf8(std::string_view text, std::string& out) = 0;

 protected:
  ~Hj212TextConverter() = default;
};

struct Hj212Explanation {
  const char* rule;  // a fixed name for programs, such as "gbk-hashed"
  std::string text;  // what it says, to follow the facts of the fault after ": "
  // The text stands in place of the facts, which it shows to be beside the point: three digits
  // at the end of the input are a dropped leading zero, not a packet cut off.
  bool replaces_facts = false;
};

// The first rule that explains `packet` (a packet the scanner reported with a fault, during
// OnPacket), or nothing when none reproduces what it declares. `converter` may be null.
std::optional<Hj212Explanation> Hj212Explain(const Hj212Packet& packet,
                                             Hj212TextConverter* converter);

#endif  // HJ212_EXPLANATION_H_
