// HJ 212 packets: framing a data segment, and a packet as the scanner (packet_scanner.h) reports
// it, with its fault and the facts behind it.
//
// A packet is "##", four decimal digits giving the length of the data segment in bytes, the data
// segment, four hex digits giving the check value of the data segment (Hj212Crc16 over exactly
// those bytes), and CR LF:
//     ##0003abcD701\r\n
// The check value is written in upper case. A data segment may hold any bytes, line breaks
// included: only the declared length says where it ends. The standard limits data segments to
// 1024 bytes; four digits can declare up to 9999, and both routines accept what four digits can
// declare so that a longer segment is reported for what it is.
#ifndef HJ212_PACKET_H_
#define HJ212_PACKET_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

constexpr std::size_t kHj212MaxDeclarableLength = 9999;
constexpr std::size_t kHj212SegmentLimit = 1024;
constexpr std::size_t kHj212HeaderSize = 6;  // "##" and four decimal digits

// Appends the packet that carries `segment` to `out`: "##", the length, the segment, its check
// value in upper case, CR LF. Returns false and leaves `out` as it was when the segment is longer
// than kHj212MaxDeclarableLength.
bool Hj212AppendPacket(const std::uint8_t* segment, std::size_t length, std::string& out);

// What is wrong with a packet the scanner found, one reason each.
enum class Hj212PacketFault {
  kNone,             // the packet verifies
  kBadLengthDigits,  // "##" is not followed by four decimal digits; `found` holds what follows
  kLengthMismatch,   // the check value and line end follow found_length bytes, not the declared
  kCheckMismatch,    // found_check is not computed_check
  kBadCheckDigits,   // CR LF follows where declared, but `found` before it is not four hex digits
  kBadLineEnd,       // four hex digits follow where declared, then `found` instead of CR LF
  kNoPacketEnd,      // `found` follows the declared length: neither a check value nor CR LF
  kCutShort,         // the next packet's "##" comes after found_length of the declared bytes
  kCutAtLineEnd,     // a line ends after found_length of the declared bytes (its CR LF or LF
                     // not counted), and no check value of them and CR LF stand where declared
  kTruncated,        // the input ends after found_length bytes of the data segment, or within
                     // the check value and CR LF if found_length equals the declared length
  kTruncatedHeader,  // the input ends within the length field
};

// A fixed name for programs, such as "cut-short"; null for kNone.
const char* Hj212FaultName(Hj212PacketFault fault);

// Which facts of a packet (Hj212Packet) its fault gives.
struct Hj212FaultFacts {
  bool declared_length = false;      // the length field was read
  bool found_length = false;         // the data segment found is not of the declared length
  bool check_values = false;         // found_check and computed_check
  bool check_value_follows = false;  // the data segment found is whole, and four characters
                                     // follow it where its check value stands
};
Hj212FaultFacts Hj212FactsOf(Hj212PacketFault fault);

// Where something the scanner reports starts. line() is the line it stands on, counting from 1,
// a line ending with LF. It is counted when first asked for, during the call that reports it
// and only then: a log of millions of good packets needs few line numbers, and counting the
// lines of a whole chunk in one run costs far less than counting up to each packet.
//
// offset() is how many bytes the scanner was fed before the place. Whatever reports packets
// (the scanner, or a program that passes reports on) gives each place a Hj212LineSource that
// counts its line from its offset.
class Hj212LineSource {
 public:
  virtual std::uint64_t LineAt(std::uint64_t offset) = 0;

 protected:
  ~Hj212LineSource() = default;
};

class Hj212Place {
 public:
  std::uint64_t line() const { return source_ != nullptr ? source_->LineAt(offset_) : 0; }
  std::uint64_t offset() const { return offset_; }
  static Hj212Place At(Hj212LineSource& source, std::uint64_t offset) {
    Hj212Place place;
    place.source_ = &source;
    place.offset_ = offset;
    return place;
  }

 private:
  Hj212LineSource* source_ = nullptr;
  std::uint64_t offset_ = 0;
};

// One packet as the scanner reports it. Fields beyond `start` and `fault` hold what the fault's
// comment names (Hj212FactsOf); the others are zero or empty.
struct Hj212Packet {
  Hj212Place start;  // where its "##" stands
  Hj212PacketFault fault = Hj212PacketFault::kNone;
  std::uint32_t declared_length = 0;  // set once the length field has been read
  std::uint32_t found_length = 0;
  // For kNone, kCheckMismatch, kBadLineEnd and kLengthMismatch (for which it is computed over the
  // found_length bytes, those before the check value):
  std::uint16_t found_check = 0;
  std::uint16_t computed_check = 0;
  bool lower_case_check = false;  // the digits use a-f
  std::string_view found;  // the bytes where digits or CR LF were expected, up to six (for kNone
                           // and kCheckMismatch the check digits); valid during OnPacket only
  std::string_view bytes;  // the packet from its "##" as far as the scanner read to decide it:
                           // the bytes it spans, and at least up to the end of `found`, so that
                           // an explanation (explanation.h) can look at what was received;
                           // valid during OnPacket only
  std::uint32_t span = 0;  // of `bytes`, those the packet spans: the scan goes on after them
};

// The data segment as the bytes of `packet` show it: the found_length bytes for kLengthMismatch
// (those before the check value), kCutShort, kCutAtLineEnd and kTruncated; the declared bytes for
// kNone and the other faults; empty when the length field could not be read.
std::string_view Hj212DataSegment(const Hj212Packet& packet);

// The four bytes received where the check value stands, as they are (lower-case digits stay lower
// case): after the declared bytes for kNone, kCheckMismatch and kBadLineEnd, after the
// found_length bytes for kLengthMismatch; empty for the other faults.
std::string_view Hj212CheckDigits(const Hj212Packet& packet);

#endif  // HJ212_PACKET_H_
