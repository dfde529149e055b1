// The active window: the one that the program's messages and help belong to. It is the
// innermost running modal dialog, otherwise the application's main window (m_pMainWnd).
// The running modal dialogs are kept here, innermost last, for the time of their modal loops.
// Internal to the framework.
#ifndef HJ212_FRAMEWORK_ACTIVE_WINDOW_H_
#define HJ212_FRAMEWORK_ACTIVE_WINDOW_H_

#include "win_types.h"

class CWnd;

namespace afx_active_window {

// For its lifetime, `dialog` is the innermost running modal dialog, with `help_id` (its
// template id) as its help topic's offset. At the end the dialog's window is gone: if it was
// the main window, the application's pointer to it is cleared.
class ModalLoop {
 public:
  ModalLoop(CWnd& dialog, UINT help_id);
  ~ModalLoop();
  ModalLoop(const ModalLoop&) = delete;
  ModalLoop& operator=(const ModalLoop&) = delete;

 private:
  friend HWND Handle();
  friend UINT HelpId();

  CWnd& dialog_;
  UINT help_id_;
  const ModalLoop* outer_;
};

// The active window; null if there is none.
HWND Handle();
// The innermost running modal dialog's help id; 0 if no modal dialog runs.
UINT HelpId();

}  // namespace afx_active_window

#endif  // HJ212_FRAMEWORK_ACTIVE_WINDOW_H_
