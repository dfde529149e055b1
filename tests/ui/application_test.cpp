// The application object: InitInstance runs the calculator, and its end is the program's.
#include <gtest/gtest.h>

#include "check_tool_app.h"
#include "driver.h"
#include "res/resource.h"

namespace ui_test {
namespace {

TEST(Application, ClosingTheCalculatorEndsTheProgramWithNoWindowLeft) {
  HWND calculator = nullptr;
  Driver ui;
  ui.Then([&] {
      calculator = ui.Active();
      EXPECT_EQ(ui.Title(), "CRC校验工具");
      EXPECT_NE(theApp.m_pMainWnd, nullptr);
      ui.SysCommand(IDM_ABOUTBOX);
    })
      .Then([&] { ui.Press(Key::kEscape); })
      .Then([&] {
        EXPECT_EQ(ui.Active(), calculator);
        ui.Press(Key::kEscape);
      });
  EXPECT_EQ(theApp.InitInstance(), FALSE) << "no message loop may follow the dialog";
  EXPECT_EQ(theApp.m_pMainWnd, nullptr) << "the main window pointer outlived its window";
  EXPECT_EQ(ui.ShownWindows(), 0);
}

// Named as the Windows program is, not after the file that holds it (hj212-check-tool on
// Linux, the tests' own programs here).
TEST(Application, RegressionMessageBoxesAreTitledWithTheProgramsName) {
  Driver ui;
  ui.Then([&] { ui.Press(Key::kF1); })
      .Then([&] {
        EXPECT_EQ(ui.MessageText(), "Failed to launch help.");
        EXPECT_EQ(ui.Title(), "Hj212CheckTool");
        ui.Click(IDOK);
      })
      .Then([&] { ui.Press(Key::kEscape); });
  EXPECT_EQ(theApp.InitInstance(), FALSE);
}

}  // namespace
}  // namespace ui_test
