// Finding and verifying HJ 212 packets (packet.h) in a byte stream fed in pieces.
#ifndef HJ212_PACKET_SCANNER_H_
#define HJ212_PACKET_SCANNER_H_

#include <cstddef>
#include <cstdint>
#include <memory>

#include "hj212/packet.h"

// The reports that a sink only counts: the packets that verify, up to a length of data segment
// (0: none of them), and the stretches of text outside packets.
struct Hj212CountedReports {
  std::size_t good_packets_up_to = 0;
  bool text = false;

  bool Counts(const Hj212Packet& packet) const {
    return good_packets_up_to > 0 && packet.fault == Hj212PacketFault::kNone &&
           packet.declared_length <= good_packets_up_to;
  }
};

// Receives what the scanner finds, in input order.
class Hj212PacketSink {
 public:
  virtual void OnPacket(const Hj212Packet& packet) = 0;
  // Bytes that belong to no packet begin at `start`; called once for each such stretch.
  virtual void OnTextOutside(const Hj212Place& start) = 0;

  // A sink that only counts some reports says which. Where it counts both good packets and
  // text, the scanner reports a run of such packets, with the text before each, as one
  // OnCounted with the number of packets (at least one), where it finds them together; a run
  // may also come in several parts, and some of its text one stretch at a time. A report that
  // the sink counts may still come by itself, so it treats OnPacket and OnTextOutside for those
  // as it treats OnCounted. The other packets come one by one, in their place among the runs.
  // Asked before each stretch the scanner works on, so the answer may change between calls to
  // Feed. The default has every report come by itself.
  virtual Hj212CountedReports CountedReports() const { return {}; }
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
  Hj212PacketScanner(const Hj212PacketScanner&) = delete;
  Hj212PacketScanner& operator=(const Hj212PacketScanner&) = delete;

  void Feed(const std::uint8_t* bytes, std::size_t length);
  // The input has ended: reports what is left of an incomplete packet. Call once, last.
  void Finish();

 private:
  class Scanner;
  std::unique_ptr<Scanner> scanner_;
};

// The number of LF bytes in bytes[0, size), by which the scanner numbers lines: for a front end
// that checks a file in pieces and numbers each piece's lines from the ones before it. The
// vector routine the scanner counts with.
std::uint64_t Hj212CountLineEnds(const std::uint8_t* bytes, std::size_t size);

#endif  // HJ212_PACKET_SCANNER_H_
