// The text's bytes are those of the system's ANSI code page, and a character the code page
// cannot represent is reported, never replaced. ChineseCodePage runs with code page 936,
// WesternCodePage with 1252 (tests/ui/CMakeLists.txt sets the locale).
#include <gtest/gtest.h>

#include <string>

#include "calculator.h"
#include "driver.h"

namespace ui_test {
namespace {

struct TextCase {
  const char* name;
  const char* text;
  const char* value;  // of the text's bytes in the code page
};

void ExpectValue(const TextCase& c) {
  Driver ui;
  ui.Then([&] {
      ui.Focus(IDC_INPUT);
      ui.Paste(c.text);
    })
      .Then([&] { ui.Click(IDOK); })
      .Then([&] {
        EXPECT_EQ(ui.Text(IDC_INPUT), c.text);
        EXPECT_EQ(ui.Text(IDC_RESULT), c.value);
        ui.Press(Key::kEscape);
      });
  EXPECT_EQ(RunCalculator(), IDCANCEL);
}

// The input gets "abc", shows D701, then gets `more` and is computed again: the message names
// the first character that the code page lacks, the old value is gone, the text is kept.
void ExpectRefused(const char* more, const char* where) {
  const std::string text = std::string("abc") + more;
  Driver ui;
  ui.Then([&] {
      ui.Focus(IDC_INPUT);
      ui.Type("abc");
    })
      .Then([&] { ui.Click(IDOK); })
      .Then([&] {
        ASSERT_EQ(ui.Text(IDC_RESULT), "D701");
        ui.Focus(IDC_INPUT);
        ui.Paste(more);
      })
      .Then([&] { ui.Click(IDOK); })
      .Then([&] {
        EXPECT_NE(ui.MessageText().find(where), std::string::npos) << ui.MessageText();
        ui.Click(IDOK);
      })
      .Then([&] {
        EXPECT_EQ(ui.Text(IDC_RESULT), "") << "a value of a text the user did not type";
        EXPECT_EQ(ui.Text(IDC_INPUT), text);
        EXPECT_EQ(ui.FocusedId(), IDC_INPUT);
        ui.Press(Key::kEscape);
      });
  EXPECT_EQ(RunCalculator(), IDCANCEL);
}

class ChineseText : public ::testing::TestWithParam<TextCase> {};

TEST_P(ChineseText, GivesTheValueOfItsCodePage936Bytes) { ExpectValue(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    ChineseCodePage, ChineseText,
    ::testing::Values(TextCase{"TwoCharacters", "校验", "D1C1"},  // D0 A3 D1 E9
                      TextCase{"MixedOverTwoLines", "校验abc\r\n国", "7EC0"},
                      TextCase{"EuroSignIsByte80", "€", "E041"}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

TEST(ChineseCodePage, CharacterOutsideTheCodePageIsNamedAndNothingIsComputed) {
  ExpectRefused("\r\nx校y€·z☃", "第 2 行第 7 个字符“☃”（U+2603）无法用");
}

// A character beyond the Basic Multilingual Plane is named by its code point alone: the
// platform's message box drew "😀" as two empty boxes.
TEST(ChineseCodePage, RegressionCharacterBeyondTheBmpDrawnAsTwoBoxes) {
  ExpectRefused("\r\nx😀y", "第 2 行第 2 个字符 U+1F600 无法用");
}

class WesternText : public ::testing::TestWithParam<TextCase> {};

TEST_P(WesternText, GivesTheValueOfItsCodePage1252Bytes) { ExpectValue(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    WesternCodePage, WesternText,
    ::testing::Values(TextCase{"AccentedLetter", "café", "ACC1"},  // 63 61 66 E9
                      TextCase{"EuroSignIsByte80", "€", "E041"}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

// The system's code page, which the locale chose.
TEST(WesternCodePage, ChineseCharacterIsNamedAndNothingIsComputed) {
  ExpectRefused("d校e", "第 1 行第 5 个字符“校”（U+6821）无法用本系统的代码页表示");
}

// Windows maps a letter it lacks to a look-alike unless told not to: ā would become a.
TEST(WesternCodePage, RegressionBestFitTurnsALetterIntoAnother) {
  ExpectRefused("ā", "第 1 行第 4 个字符“ā”（U+0101）");
}

}  // namespace
}  // namespace ui_test
