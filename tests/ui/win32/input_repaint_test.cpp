// What the input field repaints when the focus leaves it. Under Wine a paint of the field
// takes time in proportion to its longest line, whatever it draws: with a pasted line of
// 1 MiB, the first press of 计算 (which takes the focus) took 0.4 s while it repainted all
// of the field. Only a selection, which the field hides without the focus, needs a repaint.
#include <gtest/gtest.h>

#include "calculator.h"  // before <windows.h>, whose macros share its names
#include "driver.h"

#include <windows.h>

#include <string>

namespace ui_test {
namespace {

struct FocusCase {
  const char* name;
  bool select_all;  // the text selected before the focus leaves
  bool repaints;
};

class InputWhenTheFocusLeaves : public ::testing::TestWithParam<FocusCase> {};

TEST_P(InputWhenTheFocusLeaves, RepaintsOnlyToHideASelection) {
  Driver ui;
  ui.Then([&] {
      ui.Focus(IDC_INPUT);
      ui.Paste("##0101QN=20240101000000000;ST=22;CN=2011");
    }).Then([&] {
    HWND input = GetDlgItem(ui.Active(), IDC_INPUT);
    if (GetParam().select_all) {
      SendMessageW(input, EM_SETSEL, 0, -1);
    }
    UpdateWindow(input);
    SetFocus(GetDlgItem(ui.Active(), IDOK));
    RECT update{};
    GetUpdateRect(input, &update, FALSE);
    EXPECT_EQ(IsRectEmpty(&update) == FALSE, GetParam().repaints);
    ui.Press(Key::kEscape);
  });
  EXPECT_EQ(RunCalculator(), IDCANCEL);
}

INSTANTIATE_TEST_SUITE_P(Calculator, InputWhenTheFocusLeaves,
                         ::testing::Values(FocusCase{"CaretOnly", false, false},
                                           FocusCase{"TextSelected", true, true}),
                         [](const ::testing::TestParamInfo<FocusCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace ui_test
