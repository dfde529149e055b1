// Runs the calculator dialog as the program does, as the application's main window, while a
// driver plays its steps.
#ifndef HJ212_TESTS_UI_CALCULATOR_H_
#define HJ212_TESTS_UI_CALCULATOR_H_

#include "check_tool_app.h"
#include "check_tool_dlg.h"

namespace ui_test {

inline INT_PTR RunCalculator() {
  CCheckToolDlg dlg;
  theApp.m_pMainWnd = &dlg;
  return dlg.DoModal();
}

}  // namespace ui_test

#endif  // HJ212_TESTS_UI_CALCULATOR_H_
