// The text field's code page, 936 (GBK): the bytes of a text, and where the first character
// is that it cannot represent, on each backend. On Windows it is the system's ANSI code page,
// which the tests' locale sets (CMakeLists.txt); a surrogate pair is then two elements of
// the text, and an index counts both.
#include <gtest/gtest.h>

#include <string>

#include "backend.h"
#include "code_page.h"

namespace framework_test {
namespace {

struct EncodedCase {
  const char* name;
  std::wstring text;
  std::string bytes;
};

class Encoded : public ::testing::TestWithParam<EncodedCase> {};

TEST_P(Encoded, GivesTheBytesOfCodePage936AndBack) {
  std::string bytes = "left over";
  std::size_t first_bad = 12345;
  ASSERT_TRUE(afx_code_page::ToAnsi(GetParam().text, bytes, first_bad));
  EXPECT_EQ(bytes, GetParam().bytes);
  EXPECT_EQ(afx_backend::FromAnsi(bytes), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    CodePage, Encoded,
    ::testing::Values(EncodedCase{"Empty", L"", ""}, EncodedCase{"Ascii", L"abc\r\n", "abc\r\n"},
                      EncodedCase{"Chinese", L"校验", "\xD0\xA3\xD1\xE9"},
                      EncodedCase{"EuroSign", L"€", "\x80"},
                      EncodedCase{"FullWidthParentheses", L"（）", "\xA3\xA8\xA3\xA9"},
                      EncodedCase{"MiddleDotAndDash", L"·—", "\xA1\xA4\xA1\xAA"}),
    [](const ::testing::TestParamInfo<EncodedCase>& info) { return std::string(info.param.name); });

struct RefusedCase {
  const char* name;
  std::wstring text;
  std::size_t first_bad;
};

class Refused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(Refused, NamesTheFirstCharacterItCannotRepresent) {
  std::string bytes = "left over";
  std::size_t first_bad = 12345;
  EXPECT_FALSE(afx_code_page::ToAnsi(GetParam().text, bytes, first_bad));
  EXPECT_EQ(first_bad, GetParam().first_bad);
  EXPECT_TRUE(bytes.empty()) << "no bytes with a '?' in place of a character";
}

INSTANTIATE_TEST_SUITE_P(
    CodePage, Refused,
    ::testing::Values(RefusedCase{"Alone", L"😀", 0}, RefusedCase{"FirstOfTwo", L"ab😀c☃d", 2},
                      RefusedCase{"AfterAChineseText", L"校验\r\nx😀", 5},
                      RefusedCase{"NoBreakSpace", L"a\u00A0b", 1},
                      RefusedCase{"LastOfALongText", std::wstring(1 << 20, L'a') + L"😀",
                                  std::size_t{1} << 20}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace framework_test
