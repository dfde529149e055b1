// HJ 212 packets: framing a data segment, and finding and verifying packets in a byte stream.
//
// A packet is "##", four decimal digits giving the length of the data segment in bytes, the data
// segment, four hex digits giving the check value of the data segment (Hj212Crc16 over exactly
// those bytes), and CR LF:
//     ##0003abcD701\r\n
// The check value is written in upper case. A data segment may hold any bytes, line breaks
// included: only the declared length says where it ends. The standard limits data segments to
// 1024 bytes; four digits can declare up to 9999, and both routines accept what four digits can
// declare so that a longer segment is reported for what it is.
#ifndef HJ212_CHECK_HJ212_PACKET_H_
#define HJ212_CHECK_HJ212_PACKET_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <memory>
#include <vector>

namespace hj212::detail {
class ByteMarks;
}

constexpr std::size_t kHj212MaxDeclarableLength = 9999;
constexpr std::size_t kHj212SegmentLimit = 1024;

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

class Hj212PacketScanner;

// Where something the scanner reports starts. line() is the line it stands on, counting from 1,
// a line ending with LF. It is counted when first asked for, during the call that reports it
// and only then: a log of millions of good packets needs few line numbers, and counting the
// lines of a whole chunk in one run costs far less than counting up to each packet.
//
// offset() is how many bytes the scanner was fed before the place. A report that is passed on
// after the scan carries a place of its own: its line given, or counted on demand by a
// Hj212LineSource from its offset.
class Hj212LineSource {
 public:
  virtual std::uint64_t LineAt(std::uint64_t offset) = 0;

 protected:
  ~Hj212LineSource() = default;
};

class Hj212Place {
 public:
  std::uint64_t line() const;
  std::uint64_t offset() const;
  static Hj212Place AtLine(std::uint64_t line);  // offset() 0
  static Hj212Place At(Hj212LineSource& source, std::uint64_t offset);

 private:
  friend class Hj212PacketScanner;
  Hj212PacketScanner* scanner_ = nullptr;
  const std::uint8_t* at_ = nullptr;
  Hj212LineSource* source_ = nullptr;
  std::uint64_t line_ = 0;    // when there is neither a scanner nor a source to ask
  std::uint64_t offset_ = 0;  // for the source
};

// One packet as the scanner reports it. Fields beyond `start` and `fault` hold what the fault's
// comment names; the others are zero or empty.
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
                           // an explanation (hj212_explanation.h) can look at what was received;
                           // valid during OnPacket only
  std::uint32_t span = 0;  // of `bytes`, those the packet spans: the scan goes on after them
};

// Receives what the scanner finds, in input order.
class Hj212PacketSink {
 public:
  virtual void OnPacket(const Hj212Packet& packet) = 0;
  // Bytes that belong to no packet begin at `start`; called once for each such stretch.
  virtual void OnTextOutside(const Hj212Place& start) = 0;

  // A sink that only counts the packets that verify, up to a length of data segment, and takes
  // no notice of text outside packets, may say so with that length. The scanner then reports a
  // run of such packets, with the text before each, as one OnCounted with the number of packets
  // (at least one), where it finds them together; a run may also come in several parts, and
  // some of its text one stretch at a time. The other packets come one by one, in their place
  // among the runs. Asked before each stretch the scanner works on, so the answer may change
  // between calls to Feed. 0, the default, has every packet reported by itself.
  virtual std::size_t CountsGoodPacketsUpTo() const { return 0; }
  virtual void OnCounted(std::uint64_t /*packets*/) {}

 protected:
  ~Hj212PacketSink() = default;
};

// Finds every packet in a byte stream fed in chunks of any size, and reports each as soon as the
// bytes that decide it have arrived, so a live link is reported packet by packet.
//
// Packets are found by their "##" and their declared length, never by splitting lines. A packet
// verifies when the four hex digits and CR LF follow the declared length and the digits (upper or
// lower case) equal the check value of the data segment; it is then skipped whole, "##" in its
// data included. Of a run of '#', the last two start the header. A packet that does not verify is
// reported with one fault, and the scan resumes at the next "##" after its header (or after the
// line end that closes it, if that comes first) so that the packet after it is never lost.
// A packet that verifies within the declared data of another is proof that the other is
// damaged: both are reported as soon as the inner one's last byte arrives, not once the span
// that the outer length claims has come. Where a check value and CR LF stand at the declared
// end but the check value is wrong, a "##" inside is the next packet's header only if it can
// be one; otherwise the span is one bad packet.
//
// Each window of the input (128 KiB) is swept once for its '#' and LF bytes, and headers, line
// ends and line numbers are found in those marks.
//
// Memory stays flat whatever the input: the marks of a window (32 KiB, and the places of its '#'
// bytes: a few KiB in a log, 512 KiB in a window of nothing but '#'), and a packet that spans
// chunks, kept until it is decided; none needs more than its header, 9999 bytes and its end.
class Hj212PacketScanner {
 public:
  explicit Hj212PacketScanner(Hj212PacketSink& sink);
  ~Hj212PacketScanner();

  void Feed(const std::uint8_t* bytes, std::size_t length);
  // The input has ended: reports what is left of an incomplete packet. Call once, last.
  void Finish();
  // Starts on a new input as a new scanner would, keeping the storage of its marks: a scanner
  // for each stretch of a file need not allocate and clear them for each.
  void Restart();
  // How many LF bytes it has been fed since it started: what the lines of the input it has
  // been fed count, found in its marks. Between calls to Feed.
  std::uint64_t LineEndsFed() const;

  // The marks of the windows it scans are working storage, needed only during Feed and Finish.
  // Scanners that one thread uses in turn may share one set, which then stays in that core's
  // cache, by trading theirs for it around each call.
  using Marks = std::unique_ptr<hj212::detail::ByteMarks>;
  static Marks NewMarks();
  void TradeMarks(Marks& marks) { marks_.swap(marks); }

 private:
  std::size_t Scan(const std::uint8_t* bytes, std::size_t size, bool at_end);
  std::size_t ScanRegion(const std::uint8_t* bytes, std::size_t size, bool at_end);
  std::size_t SkipGoodPackets(std::size_t pos);
  std::size_t NextHash(std::size_t from);
  void MarkFrom(std::size_t from);
  void CountLinesTo(std::size_t to);
  friend class Hj212Place;
  std::uint64_t LineAt(const std::uint8_t* position);
  void Text(const std::uint8_t* bytes, std::size_t size);
  void Report(Hj212Packet& packet, const std::uint8_t* start);
  Hj212Packet& Undecided();

  Hj212PacketSink& sink_;
  std::vector<std::uint8_t> carry_;       // the undecided start of a packet that spans chunks
  std::uint64_t scanned_ = 0;             // bytes decided: the offset of the region Scan works on
  const std::uint8_t* region_ = nullptr;  // the bytes that Scan works on
  std::size_t region_size_ = 0;
  std::unique_ptr<hj212::detail::ByteMarks> marks_;  // of the region's window from window_ on
  std::size_t window_ = 0;
  std::uint64_t line_ = 1;  // the line that the region's byte counted_ stands on
  std::size_t counted_ = 0;
  bool in_text_ = false;
  Hj212Packet packet_;  // the one being decided
};

#endif  // HJ212_CHECK_HJ212_PACKET_H_
