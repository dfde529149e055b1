// Hex digits as the library and the programs built on it write and read them: one table each
// way, so that a packet, a printed check value and an escaped byte use the same digits and every
// parser accepts the same ones.
#ifndef HJ212_HEX_DIGITS_H_
#define HJ212_HEX_DIGITS_H_

#include <array>
#include <cstdint>
#include <string>

namespace hj212 {

inline constexpr char kUpperHexDigits[] = "0123456789ABCDEF";

// A check value in four upper-case digits, as a packet carries it and as the programs print it.
constexpr std::array<char, 4> CheckValueDigits(std::uint16_t value) {
  return {kUpperHexDigits[value >> 12], kUpperHexDigits[value >> 8 & 0xF],
          kUpperHexDigits[value >> 4 & 0xF], kUpperHexDigits[value & 0xF]};
}

inline std::string CheckValueText(std::uint16_t value) {
  const std::array<char, 4> digits = CheckValueDigits(value);
  return {digits.begin(), digits.end()};
}

inline constexpr std::uint8_t kNotHexDigit = 0xFF;

// kHexDigitValues.of[b] is the value of byte b as a hex digit in either case, or kNotHexDigit.
// A table, since the packet scanner reads four digits for every packet of a log.
struct HexDigitValues {
  std::uint8_t of[256];
};

constexpr HexDigitValues MakeHexDigitValues() {
  HexDigitValues table{};
  for (int b = 0; b < 256; ++b) {
    table.of[b] = b >= '0' && b <= '9'   ? static_cast<std::uint8_t>(b - '0')
                  : b >= 'A' && b <= 'F' ? static_cast<std::uint8_t>(b - 'A' + 10)
                  : b >= 'a' && b <= 'f' ? static_cast<std::uint8_t>(b - 'a' + 10)
                                         : kNotHexDigit;
  }
  return table;
}

inline constexpr HexDigitValues kHexDigitValues = MakeHexDigitValues();

// The value of `b` as a hex digit in either case, or -1.
constexpr int HexDigitValue(std::uint8_t b) {
  return kHexDigitValues.of[b] == kNotHexDigit ? -1 : kHexDigitValues.of[b];
}

}  // namespace hj212

#endif  // HJ212_HEX_DIGITS_H_
