// What a "##" in the input turns out to start: a packet that verifies, or one that does not and
// why, decided from the bytes alone. The scanner finds the headers and keeps what spans chunks;
// this is everything it knows about the layout of a packet and its faults.
#ifndef HJ212_CHECK_DETAIL_PACKET_DECISION_H_
#define HJ212_CHECK_DETAIL_PACKET_DECISION_H_

#include <cstddef>
#include <cstdint>

#include "byte_marks.h"
#include "good_packets_ahead.h"
#include "hj212/packet.h"
#include "packet_layout.h"

namespace hj212::detail {

// The marks (byte_marks.h) of the bytes from a packet's "##" on: they cover at least the first
// min(size, kMaxPacket) of them.
struct PacketMarks {
  ByteMarks& marks;
  std::size_t at;  // where the packet's "##" stands in them

  // Hj212Crc16Bulk of the `length` bytes `from` bytes into the packet.
  std::uint16_t CheckValue(std::size_t from, std::size_t length) const {
    return marks.CheckValue(at + from, length);
  }
};

// `packet` starts with "##" and `size` bytes of it are present, the input ending there if
// `at_end`. Returns how many bytes the packet spans and describes it in `verdict` (all but its
// start), or returns 0 when the bytes present do not decide it yet, which never happens at the
// end. The bytes a packet spans end where the scan goes on: after a packet that verifies, at the
// next header or line end after one that does not. `ahead` knows what the headers of the marks'
// window start, for the packets decided in the same window, in input order.
std::size_t DecidePacket(const std::uint8_t* packet, std::size_t size, bool at_end,
                         const PacketMarks& marks, GoodPacketsAhead& ahead, Hj212Packet& verdict);

// Nearly every packet of a log, in a few steps: four digits, data without a '#' (the first one
// after the header stands `next_hash` bytes into the packet, or further), then a check value
// that verifies and CR LF, within the `size` bytes present. Returns the bytes it spans and sets
// verdict.declared_length, or returns 0 for any other packet, which DecidePacket then decides.
// Inline, as the scanner calls it for each; DescribePlainGoodPacket completes the verdict of
// one that is reported by itself.
inline std::size_t DecidePlainGoodPacket(const std::uint8_t* packet, std::size_t size,
                                         std::size_t next_hash, const PacketMarks& marks,
                                         Hj212Packet& verdict) {
  if (size < kHeaderSize + kTrailerSize) return 0;
  const int declared = DeclaredLength(packet);
  if (declared < 0) return 0;
  const std::size_t end = kHeaderSize + static_cast<std::size_t>(declared);
  const std::size_t span = end + kTrailerSize;
  if (span > size || next_hash < end || !IsTrailer(packet + end)) return 0;
  const std::uint16_t found = ParseHex4(packet + end);
  if (found != marks.CheckValue(kHeaderSize, static_cast<std::size_t>(declared))) return 0;
  verdict.declared_length = static_cast<std::uint32_t>(declared);
  return span;
}

// The rest of the verdict on a packet that DecidePlainGoodPacket found to span `span` bytes, as
// DecidePacket and the scanner describe it.
inline void DescribePlainGoodPacket(const std::uint8_t* packet, std::size_t span,
                                    Hj212Packet& verdict) {
  const std::uint8_t* check = packet + span - kTrailerSize;
  verdict.fault = Hj212PacketFault::kNone;
  verdict.found_length = 0;
  verdict.found_check = ParseHex4(check);
  verdict.computed_check = verdict.found_check;
  verdict.lower_case_check = HasLowerCase(check);
  verdict.found = View(check, 4);
  verdict.bytes = View(packet, span);
  verdict.span = static_cast<std::uint32_t>(span);
}

}  // namespace hj212::detail

#endif  // HJ212_CHECK_DETAIL_PACKET_DECISION_H_
