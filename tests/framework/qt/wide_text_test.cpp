// The framework's wide text (UTF-32 here) to and from Qt's UTF-16, both ways.
#include "qt_internal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qt_backend_test {
namespace {

struct TextCase {
  const char* name;
  std::wstring wide;
  std::vector<char16_t> utf16;
};

class WideText : public ::testing::TestWithParam<TextCase> {};

std::vector<char16_t> Units(const QString& text) {
  return std::vector<char16_t>(text.utf16(), text.utf16() + text.size());
}

TEST_P(WideText, ConvertsBothWays) {
  EXPECT_EQ(Units(afx_qt::ToQString(GetParam().wide)), GetParam().utf16);
  const QString qt(reinterpret_cast<const QChar*>(GetParam().utf16.data()),
                   static_cast<qsizetype>(GetParam().utf16.size()));
  EXPECT_EQ(afx_qt::ToWide(qt), GetParam().wide);
}

INSTANTIATE_TEST_SUITE_P(
    WideText, WideText,
    ::testing::Values(
        TextCase{"Empty", L"", {}},
        TextCase{"AsciiAndChinese", L"a校\r\n", {u'a', u'校', u'\r', u'\n'}},
        TextCase{
            "PairsBetweenOtherCharacters", L"x😀y😀", {u'x', 0xD83D, 0xDE00, u'y', 0xD83D, 0xDE00}},
        TextCase{"LastPlane", L"\U0010FFFF", {0xDBFF, 0xDFFF}},
        // A lone surrogate stays, for the code page to name it.
        TextCase{"LoneHighSurrogate", std::wstring(1, wchar_t(0xD800)) + L"a", {0xD800, u'a'}},
        TextCase{
            "LoneLowSurrogateAtTheEnd", L"a" + std::wstring(1, wchar_t(0xDC00)), {u'a', 0xDC00}}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

TEST(WideText, ValueBeyondUnicodeBecomesTheReplacementCharacter) {
  EXPECT_EQ(Units(afx_qt::ToQString(std::wstring(1, wchar_t(0x110000)) + L"a")),
            (std::vector<char16_t>{0xFFFD, u'a'}));
}

}  // namespace
}  // namespace qt_backend_test
