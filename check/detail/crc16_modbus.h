// CRC-16/MODBUS, the check that senders most often use in place of this one: the same register
// start and polynomial, but each byte is XORed into the low byte of the register instead of
// replacing the state with (register >> 8) ^ byte. Needed only to recognise that mistake.
//
// Register 0xFFFF; for each byte b: register ^= b, then eight reflected steps of 0xA001; no
// final XOR. "123456789" gives 0x4B37. Bitwise: it runs only for packets that already failed.
#ifndef HJ212_CHECK_DETAIL_CRC16_MODBUS_H_
#define HJ212_CHECK_DETAIL_CRC16_MODBUS_H_

#include <cstdint>
#include <string_view>

namespace hj212::detail {

constexpr std::uint16_t Crc16Modbus(std::string_view bytes) {
  std::uint16_t reg = 0xFFFF;
  for (const char c : bytes) {
    reg ^= static_cast<std::uint8_t>(c);
    for (int step = 0; step < 8; ++step) {
      const bool low_bit = (reg & 1) != 0;
      reg = static_cast<std::uint16_t>(reg >> 1);
      if (low_bit) reg ^= 0xA001;
    }
  }
  return reg;
}

}  // namespace hj212::detail

#endif  // HJ212_CHECK_DETAIL_CRC16_MODBUS_H_
