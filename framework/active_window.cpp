#include "active_window.h"

#include "win_app.h"
#include "wnd.h"

namespace afx_active_window {

namespace {
const ModalLoop* g_innermost = nullptr;
}

ModalLoop::ModalLoop(CWnd& dialog, UINT help_id)
    : dialog_(dialog), help_id_(help_id), outer_(g_innermost) {
  g_innermost = this;
}

ModalLoop::~ModalLoop() {
  g_innermost = outer_;
  if (CWinApp* app = AfxGetApp(); app != nullptr && app->m_pMainWnd == &dialog_) {
    app->m_pMainWnd = nullptr;
  }
}

HWND Handle() {
  if (g_innermost != nullptr) {
    return g_innermost->dialog_.m_hWnd;
  }
  CWnd* main = AfxGetMainWnd();
  return main == nullptr ? nullptr : main->m_hWnd;
}

UINT HelpId() { return g_innermost == nullptr ? 0 : g_innermost->help_id_; }

}  // namespace afx_active_window
