// A check value as hj212crc prints it everywhere: four upper-case hex digits, as a packet
// carries it.
#ifndef HJ212_CLI_VALUE_TEXT_H_
#define HJ212_CLI_VALUE_TEXT_H_

#include <array>
#include <cstdint>
#include <string>

#include "detail/hex_digits.h"

inline std::string ValueText(std::uint16_t value) {
  const std::array<char, 4> digits = hj212::detail::CheckValueDigits(value);
  return {digits.begin(), digits.end()};
}

#endif  // HJ212_CLI_VALUE_TEXT_H_
