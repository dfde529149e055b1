// The fixed parts of a packet around its data segment, for the framing and the scanner.
#ifndef HJ212_CHECK_DETAIL_PACKET_LAYOUT_H_
#define HJ212_CHECK_DETAIL_PACKET_LAYOUT_H_

#include <cstddef>

#include "hj212_packet.h"

namespace hj212::detail {

constexpr std::size_t kHeaderSize = 6;   // "##" and four decimal digits
constexpr std::size_t kTrailerSize = 6;  // four hex digits and CR LF
// The most bytes that can decide a packet: the longest declarable segment with header and end.
constexpr std::size_t kMaxPacket = kHeaderSize + kHj212MaxDeclarableLength + kTrailerSize;

}  // namespace hj212::detail

#endif  // HJ212_CHECK_DETAIL_PACKET_LAYOUT_H_
