// A check value as hj212crc prints it everywhere: four upper-case hex digits, as "%04X" gives.
#ifndef HJ212_CLI_VALUE_TEXT_H_
#define HJ212_CLI_VALUE_TEXT_H_

#include <cstdint>
#include <cstdio>
#include <string>

inline std::string ValueText(std::uint16_t value) {
  char digits[5];
  std::snprintf(digits, sizeof digits, "%04X", static_cast<unsigned>(value));
  return digits;
}

#endif  // HJ212_CLI_VALUE_TEXT_H_
