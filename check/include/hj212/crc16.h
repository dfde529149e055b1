// The check value of HJ 212 messages: the reference routine.
//
// Hj212Crc16(bytes, length) returns the 16-bit check value that an HJ 212 packet carries after
// its data segment, computed over `length` bytes starting at `bytes`.
//
//   bytes   the data, read as unsigned 8-bit values and never written. May be null.
//   length  how many bytes to read. The caller guarantees that `bytes` holds at least that many;
//           nothing beyond them is read, and a zero byte inside the range counts like any other.
//   result  null `bytes` or a `length` of 0 gives 0x0000. Otherwise the register starts at
//           0xFFFF and, for each byte b, becomes (register >> 8) ^ b and then takes eight
//           reflected steps of the polynomial 0xA001. "123456789" gives 0x2F80, "abc" 0xD701,
//           the single byte 0xFF gives 0x0000 like the empty input.
//
// The byte step (register >> 8) ^ b is what sets this check apart from CRC-16/MODBUS, which
// XORs b into the low byte without the shift ("123456789" gives 0x4B37 there). The shift keeps
// only eight bits of state from one byte to the next, so a non-empty input can give only 256
// different values, and the low byte of every value is one of 00 01 40 41 80 81 C0 C1.
//
// What the check value cannot be relied on for (it follows from the same eight-bit state; the
// reasoning is in crc16_bulk.cpp):
//   - A random corruption goes unseen with odds of 1 in 256, not 1 in 65,536.
//   - Two neighbouring bytes can cancel: flipping bits 0 and 1 of one byte and bit 0 of the next
//     leaves the value as it was. For every change of one byte there is a change of the next
//     byte that undoes it.
//   - The value depends only on the length modulo 8 and, for each of the eight classes of byte
//     positions modulo 8, on the XOR of the bytes in that class. Every change that leaves those
//     eight XORs alone goes unseen: the same bit flipped in two bytes 8 (or any multiple of 8)
//     positions apart, two bytes swapped across such a distance, 8-byte blocks moved or swapped
//     at distances that are multiples of 8, 8 zero bytes inserted or removed anywhere.
//   - What it does catch: any change of a single byte, and any burst of up to 8 flipped bits in
//     the order a serial line sends them (least significant bit first).
// It guards against short bursts of line noise, not against tampering or wider damage.
//
// This routine is the executable definition: bitwise, no table, no allocation, linear in
// `length`. It is constexpr so that every constant of the faster routine is derived from it at
// compile time instead of being typed in. Hj212Crc16Bulk in crc16_bulk.h gives the same
// value at memory speed.
#ifndef HJ212_CRC16_H_
#define HJ212_CRC16_H_

#include <cstddef>
#include <cstdint>

constexpr std::uint16_t Hj212Crc16(const std::uint8_t* bytes, std::size_t length) {
  if (bytes == nullptr || length == 0) {
    return 0;
  }
  constexpr std::uint16_t kPolynomial = 0xA001;  // 0x8005 reflected
  std::uint16_t reg = 0xFFFF;
  for (std::size_t i = 0; i < length; ++i) {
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

#endif  // HJ212_CRC16_H_
