// The About box: its entry in the calculator's system menu, how it opens, and how it closes.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "about_dlg.h"
#include "calculator.h"
#include "driver.h"

namespace ui_test {
namespace {

const char kAboutTitle[] = "关于 Velquor";

TEST(AboutBox, EntryStandsLastInTheSystemMenuBelowASeparator) {
  std::vector<MenuItem> items;
  Driver ui;
  ui.Then([&] {
    items = ui.SystemMenu();
    ui.Press(Key::kEscape);
  });
  EXPECT_EQ(RunCalculator(), IDCANCEL);
  ASSERT_GE(items.size(), 3u) << "the system's own entries come first";
  const MenuItem& separator = items[items.size() - 2];
  const MenuItem& about = items.back();
  EXPECT_TRUE(separator.separator);
  EXPECT_FALSE(about.separator);
  EXPECT_EQ(about.id, static_cast<UINT>(IDM_ABOUTBOX));
  EXPECT_EQ(about.text, "关于 Velquor(&A)...");
}

// The handler masks the low four bits of the command id, which the system uses.
class AboutCommand : public ::testing::TestWithParam<UINT> {};

TEST_P(AboutCommand, OpensTheBoxModallyOverTheCalculator) {
  HWND calculator = nullptr;
  Driver ui;
  ui.Then([&] {
      calculator = ui.Active();
      ui.Focus(IDC_INPUT);
      ui.Type("abc");
    })
      .Then([&] { ui.Click(IDOK); })
      .Then([&] { ui.SysCommand(GetParam()); })
      .Then([&] {
        EXPECT_EQ(ui.Title(), kAboutTitle);
        EXPECT_NE(ui.Active(), calculator);
        EXPECT_FALSE(ui.IsEnabled(calculator)) << "the calculator must take no input meanwhile";
        EXPECT_EQ(ui.FocusedId(), IDOK);
        ui.Press(Key::kEnter);
      })
      .Then([&] {
        EXPECT_EQ(ui.Active(), calculator);
        EXPECT_TRUE(ui.IsEnabled(calculator));
        EXPECT_EQ(ui.Text(IDC_INPUT), "abc");
        EXPECT_EQ(ui.Text(IDC_RESULT), "D701");
        ui.Press(Key::kEscape);
      });
  EXPECT_EQ(RunCalculator(), IDCANCEL);
}

INSTANTIATE_TEST_SUITE_P(AboutBox, AboutCommand, ::testing::Values(0x0010u, 0x0013u, 0x001Fu),
                         [](const ::testing::TestParamInfo<UINT>& info) {
                           char name[16];
                           std::snprintf(name, sizeof name, "Id%04X", info.param);
                           return std::string(name);
                         });

TEST(AboutBox, OpensCentredOverTheCalculator) {
  CRect calculator;
  CRect about;
  Driver ui;
  ui.Then([&] {
      calculator = ui.Frame(ui.Active());
      ui.SysCommand(IDM_ABOUTBOX);
    })
      .Then([&] {
        about = ui.Frame(ui.Active());
        ui.Press(Key::kEscape);
      })
      .Then([&] { ui.Press(Key::kEscape); });
  EXPECT_EQ(RunCalculator(), IDCANCEL);
  EXPECT_NEAR(about.left + about.Width() / 2, calculator.left + calculator.Width() / 2, 1);
  EXPECT_NEAR(about.top + about.Height() / 2, calculator.top + calculator.Height() / 2, 1);
  EXPECT_LT(about.Width(), calculator.Width());
}

TEST(AboutBox, AnotherSystemCommandOpensNothing) {
  Driver ui;
  ui.Then([&] { ui.SysCommand(0x0020); }).Then([&] {
    EXPECT_EQ(ui.Title(), "CRC校验工具");
    ui.Press(Key::kEscape);
  });
  EXPECT_EQ(RunCalculator(), IDCANCEL);
}

struct CloseCase {
  const char* name;
  void (*close)(Driver& ui);
  INT_PTR result;
};

class ClosingTheBox : public ::testing::TestWithParam<CloseCase> {};

TEST_P(ClosingTheBox, EndsItWithItsResult) {
  Driver ui;
  ui.Then([&] {
    EXPECT_EQ(ui.Title(), kAboutTitle);
    GetParam().close(ui);
  });
  CAboutDlg about;
  EXPECT_EQ(about.DoModal(), GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(
    AboutBox, ClosingTheBox,
    ::testing::Values(CloseCase{"OkButton", [](Driver& ui) { ui.Click(IDOK); }, IDOK},
                      CloseCase{"Enter", [](Driver& ui) { ui.Press(Key::kEnter); }, IDOK},
                      CloseCase{"Escape", [](Driver& ui) { ui.Press(Key::kEscape); }, IDCANCEL},
                      CloseCase{"CloseBox", [](Driver& ui) { ui.CloseBox(); }, IDCANCEL}),
    [](const ::testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.name); });

TEST(AboutBox, F1SaysThatHelpCouldNotBeLaunched) {
  Driver ui;
  ui.Then([&] { ui.SysCommand(IDM_ABOUTBOX); })
      .Then([&] { ui.Press(Key::kF1); })
      .Then([&] {
        EXPECT_EQ(ui.MessageText(), "Failed to launch help.");
        ui.Click(IDOK);
      })
      .Then([&] {
        EXPECT_EQ(ui.Title(), kAboutTitle);
        ui.Press(Key::kEscape);
      })
      .Then([&] { ui.Press(Key::kEscape); });
  EXPECT_EQ(RunCalculator(), IDCANCEL);
}

}  // namespace
}  // namespace ui_test
