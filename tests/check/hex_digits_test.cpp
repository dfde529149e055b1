// The one table of hex digits that the packets, the scanner and the programs share, against the
// C library: a digit range off by one or a byte above 0x7F read as a digit would pass a check
// value or -x text that is not one.
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "hj212/hex_digits.h"

namespace {

TEST(HexDigits, ReadsEachDigitInEitherCaseAndNoOtherByte) {
  for (int b = 0; b < 256; ++b) {
    const int expected = std::isxdigit(b)
                             ? static_cast<int>(std::strtol(
                                   std::string(1, static_cast<char>(b)).c_str(), nullptr, 16))
                             : -1;
    EXPECT_EQ(hj212::HexDigitValue(static_cast<std::uint8_t>(b)), expected) << "byte " << b;
  }
}

TEST(HexDigits, WritesEveryCheckValueAsPrintfDoes) {
  for (unsigned value = 0; value <= 0xFFFF; ++value) {
    char expected[5];
    std::snprintf(expected, sizeof expected, "%04X", value);
    const auto digits = hj212::CheckValueDigits(static_cast<std::uint16_t>(value));
    ASSERT_EQ(std::string(digits.begin(), digits.end()), expected);
  }
}

}  // namespace
