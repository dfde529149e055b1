// The bitwise check routine as a constexpr function, so that every constant the faster
// routines use is derived from it at compile time instead of being typed in.
#ifndef HJ212_CHECK_DETAIL_CRC16_BITWISE_H_
#define HJ212_CHECK_DETAIL_CRC16_BITWISE_H_

#include <cstdint>

namespace hj212::detail {

constexpr std::uint16_t kPolynomial = 0xA001;  // 0x8005 reflected

constexpr std::uint16_t Crc16Bitwise(const std::uint8_t* bytes, std::uint32_t length) {
  if (bytes == nullptr || length == 0) {
    return 0;
  }
  std::uint16_t reg = 0xFFFF;
  for (std::uint32_t i = 0; i < length; ++i) {
    reg = static_cast<std::uint16_t>((reg >> 8) ^ bytes[i]);
    for (int step = 0; step < 8; ++step) {
      const bool low_bit = (reg & 1) != 0;
      reg = static_cast<std::uint16_t>(reg >> 1);
      if (low_bit) {
        reg ^= kPolynomial;
      }
    }
  }
  return reg;
}

}  // namespace hj212::detail

#endif  // HJ212_CHECK_DETAIL_CRC16_BITWISE_H_
