// The fixed parts of a packet around its data segment, and reading them, for the framing and
// the scanner. Each reader takes the bytes it names, all present.
#ifndef HJ212_CHECK_DETAIL_PACKET_LAYOUT_H_
#define HJ212_CHECK_DETAIL_PACKET_LAYOUT_H_

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "hj212/hex_digits.h"
#include "hj212/packet.h"

namespace hj212::detail {

constexpr std::size_t kHeaderSize = kHj212HeaderSize;
constexpr std::size_t kTrailerSize = 6;  // four hex digits and CR LF
// The most bytes that can decide a packet: the longest declarable segment with header and end.
constexpr std::size_t kMaxPacket = kHeaderSize + kHj212MaxDeclarableLength + kTrailerSize;

inline bool IsDigit(std::uint8_t b) { return b >= '0' && b <= '9'; }

// The declared length of the packet at `packet`, or -1 if its length field is not four digits.
// Its six header bytes must be present. One test for the four digits, in one word: a byte is a
// digit when its high nibble is 3 and stays 3 with 6 added. A carry out of a byte comes only
// from one of 0xFA and above, which fails its own test. The scanner asks this of every header,
// twice for one that does not verify, and the test of each digit in turn was a tenth of the
// work on "##" without a length.
inline int DeclaredLength(const std::uint8_t* packet) {
  std::uint32_t field;
  std::memcpy(&field, packet + 2, sizeof field);
  constexpr std::uint32_t kHigh = 0xF0F0F0F0;
  if (((field & kHigh) | ((field + 0x06060606) & kHigh) >> 4) != 0x33333333) return -1;
  const auto digit = [packet](int i) { return static_cast<int>(packet[i]) - '0'; };
  return (digit(2) * 10 + digit(3)) * 100 + digit(4) * 10 + digit(5);
}

inline bool IsHex4(const std::uint8_t* b) {
  const auto& value = kHexDigitValues.of;
  return (value[b[0]] | value[b[1]] | value[b[2]] | value[b[3]]) != kNotHexDigit;
}

inline std::uint16_t ParseHex4(const std::uint8_t* b) {
  const auto& value = kHexDigitValues.of;
  return static_cast<std::uint16_t>(value[b[0]] << 12 | value[b[1]] << 8 | value[b[2]] << 4 |
                                    value[b[3]]);
}

// Of four hex digits, whether any is a lower-case letter.
inline bool HasLowerCase(const std::uint8_t* b) {
  return std::max({b[0], b[1], b[2], b[3]}) >= 'a';
}

// Four hex digits and CR LF. The line end is tested first: where a damaged length points, it is
// the cheaper test to fail.
inline bool IsTrailer(const std::uint8_t* b) { return b[4] == '\r' && b[5] == '\n' && IsHex4(b); }

inline std::string_view View(const std::uint8_t* bytes, std::size_t size) {
  return {reinterpret_cast<const char*>(bytes), size};
}

}  // namespace hj212::detail

#endif  // HJ212_CHECK_DETAIL_PACKET_LAYOUT_H_
