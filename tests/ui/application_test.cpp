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

}  // namespace
}  // namespace ui_test
