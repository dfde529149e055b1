#include "active_window.h"

namespace afx_active_window {

namespace {
const ModalLoop* g_innermost = nullptr;
}

ModalLoop::ModalLoop(CWnd& dialog, UINT help_id)
    : dialog_(dialog), help_id_(help_id), outer_(g_innermost) {
  g_innermost = this;
}

ModalLoop::~ModalLoop() { g_innermost = outer_; }

CWnd* InnermostDialog() { return g_innermost == nullptr ? nullptr : &g_innermost->dialog_; }

UINT HelpId() { return g_innermost == nullptr ? 0 : g_innermost->help_id_; }

}  // namespace afx_active_window
