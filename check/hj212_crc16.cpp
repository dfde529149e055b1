/*
 * Computes the check value by forwarding to the bitwise routine.
 */
#include "hj212_crc16.h"

#include "detail/crc16_bitwise.h"

std::uint16_t Hj212Crc16(const std::uint8_t* bytes, std::uint32_t length) {
  return hj212::detail::Crc16Bitwise(bytes, length);
}
