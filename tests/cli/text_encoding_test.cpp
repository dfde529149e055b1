// The bytes of -s TEXT: UTF-8 as given, or code page 936 as a Simplified-Chinese Windows system
// writes it, and an error, never a substitute, for what cannot be represented.
#include <string>

#include <gtest/gtest.h>

#include "text_encoding.h"

namespace {

TEST(TextEncoding, KnowsTheNamesInAnyCase) {
  EXPECT_EQ(TextEncodingNamed("utf-8"), TextEncoding::kUtf8);
  EXPECT_EQ(TextEncodingNamed("UTF-8"), TextEncoding::kUtf8);
  EXPECT_EQ(TextEncodingNamed("gbk"), TextEncoding::kCp936);
  EXPECT_EQ(TextEncodingNamed("CP936"), TextEncoding::kCp936);
  EXPECT_FALSE(TextEncodingNamed("gb18030"));
  EXPECT_FALSE(TextEncodingNamed("utf8x"));
}

TEST(TextEncoding, GivesTheBytesOfEachEncoding) {
  const struct {
    const char* text;
    TextEncoding encoding;
    std::string bytes;
  } cases[] = {
      {"abc", TextEncoding::kUtf8, "abc"},
      {"校验", TextEncoding::kUtf8, "\xE6\xA0\xA1\xE9\xAA\x8C"},
      {"abc", TextEncoding::kCp936, "abc"},
      {"校验", TextEncoding::kCp936, "\xD0\xA3\xD1\xE9"},
      // Code page 936 has the euro sign at 0x80, where GB18030 has a four-byte sequence.
      {"€", TextEncoding::kCp936, "\x80"},
      {"温度·℃", TextEncoding::kCp936, "\xCE\xC2\xB6\xC8\xA1\xA4\xA1\xE6"},
      {"", TextEncoding::kCp936, ""},
  };
  for (const auto& c : cases) {
    std::string bytes;
    std::string error;
    ASSERT_TRUE(EncodeText(c.text, c.encoding, bytes, error)) << c.text << ": " << error;
    EXPECT_EQ(bytes, c.bytes) << c.text;
  }
}

TEST(TextEncoding, RefusesWhatItCannotRepresentAndNamesIt) {
  const struct {
    std::string text;
    TextEncoding encoding;
    const char* error;
  } cases[] = {
      {"ok 한", TextEncoding::kCp936,
       "\"한\" (U+D55C) at position 4 cannot be written in GBK (code page 936)"},
      {"😀", TextEncoding::kCp936,
       "\"😀\" (U+1F600) at position 1 cannot be written in GBK (code page 936)"},
      // The position counts characters, not bytes; a look-alike (GBK's full-width pound sign)
      // is never taken instead.
      {"校验£", TextEncoding::kCp936,
       "\"£\" (U+00A3) at position 3 cannot be written in GBK (code page 936)"},
      {"ab\xC4", TextEncoding::kUtf8,
       "the text is not valid UTF-8: byte \"\\xC4\" at position 3 (give such bytes with -x)"},
      {"\xD1\xE9", TextEncoding::kCp936,  // GBK bytes typed into a UTF-8 command line
       "the text is not valid UTF-8: byte \"\\xD1\" at position 1 (give such bytes with -x)"},
      {"\xC0\xAF", TextEncoding::kUtf8,  // an overlong '/'
       "the text is not valid UTF-8: byte \"\\xC0\" at position 1 (give such bytes with -x)"},
      {"\xED\xA0\x80", TextEncoding::kUtf8,  // a surrogate
       "the text is not valid UTF-8: byte \"\\xED\" at position 1 (give such bytes with -x)"},
  };
  for (const auto& c : cases) {
    std::string bytes = "unchanged";
    std::string error;
    EXPECT_FALSE(EncodeText(c.text, c.encoding, bytes, error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
    EXPECT_EQ(bytes, "unchanged");
  }
}

}  // namespace
