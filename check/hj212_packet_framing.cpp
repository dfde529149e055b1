/*
 * Frames a data segment as one packet, appending header, segment, check value and line end to the
 * caller's string.
 */
#include "hj212_packet.h"

#include <array>

#include "detail/hex_digits.h"
#include "detail/packet_layout.h"
#include "hj212_crc16_bulk.h"

using hj212::detail::kHeaderSize;
using hj212::detail::kTrailerSize;

bool Hj212AppendPacket(const std::uint8_t* segment, std::size_t length, std::string& out) {
  // Tested before `out` is touched; it also keeps the thousands below to a single digit.
  if (length > kHj212MaxDeclarableLength) return false;
  const auto digits = static_cast<unsigned>(length);
  // Zero-padded to four digits: length 47 gives 0, 0, 4, 7, so "##0047".
  const char header[kHeaderSize] = {'#',
                                    '#',
                                    static_cast<char>('0' + digits / 1000),
                                    static_cast<char>('0' + digits / 100 % 10),
                                    static_cast<char>('0' + digits / 10 % 10),
                                    static_cast<char>('0' + digits % 10)};
  const std::array<char, 4> check =
      hj212::detail::CheckValueDigits(Hj212Crc16Bulk(segment, static_cast<std::uint32_t>(length)));
  out.reserve(out.size() + kHeaderSize + length + kTrailerSize);
  out.append(header, kHeaderSize);
  // An empty segment's pointer, possibly null, never reaches append.
  if (length > 0) out.append(reinterpret_cast<const char*>(segment), length);
  out.append(check.data(), check.size());
  out.append("\r\n");
  return true;
}
