// Dialog units to pixels, as the platform's dialog manager converts them, and the font whose
// base units the conversion takes.
#include "dialog_manager/dialog_units.h"

#include <gtest/gtest.h>

#include <string>

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>

#include "compiled_resources.h"
#include "dialog_manager/dialog_font.h"
#include "dialog_template.h"
#include "qt_internal.h"
#include "res/resource.h"

namespace qt_backend_test {
namespace {

struct MulDivCase {
  int number, numerator, denominator, expected;
};

class MulDiv : public ::testing::TestWithParam<MulDivCase> {};

TEST_P(MulDiv, RoundsHalfAwayFromZero) {
  const MulDivCase& c = GetParam();
  EXPECT_EQ(afx_qt::MulDiv(c.number, c.numerator, c.denominator), c.expected);
}

INSTANTIATE_TEST_SUITE_P(DialogUnits, MulDiv,
                         ::testing::Values(MulDivCase{1, 6, 4, 2},       // 1.5
                                           MulDivCase{-1, 6, 4, -2},     // -1.5
                                           MulDivCase{1, 5, 4, 1},       // 1.25
                                           MulDivCase{3, 5, 4, 4},       // 3.75
                                           MulDivCase{117, 14, 8, 205},  // 204.75
                                           MulDivCase{1, 6, -4, -2}, MulDivCase{0, 7, 4, 0},
                                           MulDivCase{5, 7, 0, -1},
                                           // The product needs more than 32 bits.
                                           MulDivCase{2000000000, 3, 4, 1500000000}));

struct RectCase {
  const char* name;
  afx_qt::BaseUnits units;
  int x, y, cx, cy;
  QRect expected;
};

class ToPixels : public ::testing::TestWithParam<RectCase> {};

TEST_P(ToPixels, ConvertsPositionAndSizeEachOnItsOwn) {
  const RectCase& c = GetParam();
  EXPECT_EQ(afx_qt::ToPixels(c.units, c.x, c.y, c.cx, c.cy), c.expected);
}

// (7, 14): WenQuanYi Micro Hei at 9 points and 96 dots per inch; (6, 13): Tahoma at 8 points.
INSTANTIATE_TEST_SUITE_P(
    DialogUnits, ToPixels,
    ::testing::Values(
        RectCase{"ComputeButton", {7, 14}, 200, 95, 50, 16, QRect(350, 166, 88, 28)},
        RectCase{"InputField", {7, 14}, 7, 21, 305, 72, QRect(12, 37, 534, 126)},
        RectCase{"CalculatorClientArea", {7, 14}, 0, 0, 319, 117, QRect(0, 0, 558, 205)},
        RectCase{"ComputeButtonInTahoma", {6, 13}, 200, 95, 50, 16, QRect(300, 154, 75, 26)},
        // The width is not the rounded right edge less the rounded left one.
        RectCase{"SizeDoesNotDependOnPosition", {6, 13}, 1, 1, 1, 1, QRect(2, 2, 2, 2)}),
    [](const ::testing::TestParamInfo<RectCase>& info) { return std::string(info.param.name); });

afx_res::DialogTemplate Template(unsigned id) {
  afx_res::ByteRange data;
  afx_res::DialogTemplate dialog;
  EXPECT_TRUE(
      afx_res::ProgramResources().Find(afx_res::kRtDialog, static_cast<std::uint16_t>(id), data));
  EXPECT_TRUE(afx_res::ParseDialogTemplate(data, dialog));
  return dialog;
}

// "MS Shell Dlg" must become a font with the Chinese characters, or the texts would come
// from fallback fonts of other sizes than the one the base units were measured in.
TEST(DialogFont, HasEveryCharacterOfTheDialogsTexts) {
  for (unsigned id : {IDD_CHECKTOOL_DIALOG, IDD_ABOUTBOX}) {
    const afx_res::DialogTemplate dialog = Template(id);
    const QFont font = afx_qt::TemplateFont(dialog);
    EXPECT_EQ(QFontInfo(font).pointSize(), 9);
    const QFontMetrics metrics(font);
    std::wstring texts = dialog.caption;
    for (const afx_res::DialogItemTemplate& item : dialog.items) {
      texts += item.title.text;
    }
    for (wchar_t c : texts) {
      EXPECT_TRUE(metrics.inFontUcs4(static_cast<uint>(c)))
          << QFontInfo(font).family().toStdString() << " lacks U+" << std::hex
          << static_cast<unsigned>(c);
    }
  }
}

}  // namespace
}  // namespace qt_backend_test
