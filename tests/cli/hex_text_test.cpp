// -x HEX: the bytes it stands for, and a message that points at the first thing wrong.
#include <string>

#include <gtest/gtest.h>

#include "hex_text.h"

namespace {

TEST(HexText, GivesTheBytesWritten) {
  const struct {
    const char* text;
    std::string bytes;
  } cases[] = {
      {"", ""},
      {"616263", "abc"},
      {"61 62 63", "abc"},
      {"  6162\t63\n", "abc"},
      {"aBcD", "\xAB\xCD"},
      {"00ff00", std::string("\x00\xFF\x00", 3)},
  };
  for (const auto& c : cases) {
    std::string bytes;
    std::string error;
    ASSERT_TRUE(ParseHexText(c.text, bytes, error)) << c.text << ": " << error;
    EXPECT_EQ(bytes, c.bytes) << c.text;
  }
}

TEST(HexText, NamesWhatIsWrongAndWhere) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"616", "odd number of hex digits in \"616\" at position 1"},
      {"61 6 62", "odd number of hex digits in \"6\" at position 4"},
      {"6g", "\"g\" at position 2 is not a hex digit"},
      {"0x61", "\"x\" at position 2 is not a hex digit"},
      {"61,62", "\",\" at position 3 is not a hex digit"},
  };
  for (const auto& c : cases) {
    std::string bytes = "unchanged";
    std::string error;
    EXPECT_FALSE(ParseHexText(c.text, bytes, error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
    EXPECT_EQ(bytes, "unchanged") << c.text;
  }
}

}  // namespace
