// The running modal dialogs, innermost last, each for the time of its modal loop. The active
// window, which the program's messages and help belong to, is the innermost of them, otherwise
// the application's main window: that fallback is the application's (win_app.cpp), so that
// this stack knows nothing of the application. Internal to the framework.
#ifndef HJ212_FRAMEWORK_ACTIVE_WINDOW_H_
#define HJ212_FRAMEWORK_ACTIVE_WINDOW_H_

#include "win_types.h"

class CWnd;

namespace afx_active_window {

// For its lifetime, `dialog` is the innermost running modal dialog, with `help_id` (its
// template id) as its help topic's offset.
class ModalLoop {
 public:
  ModalLoop(CWnd& dialog, UINT help_id);
  ~ModalLoop();
  ModalLoop(const ModalLoop&) = delete;
  ModalLoop& operator=(const ModalLoop&) = delete;

 private:
  friend CWnd* InnermostDialog();
  friend UINT HelpId();

  CWnd& dialog_;
  UINT help_id_;
  const ModalLoop* outer_;
};

// The innermost running modal dialog; null if none runs. Its window may not exist yet, or no
// longer: the caller reads its handle when it needs one.
CWnd* InnermostDialog();
// The innermost running modal dialog's help id; 0 if no modal dialog runs.
UINT HelpId();

}  // namespace afx_active_window

#endif  // HJ212_FRAMEWORK_ACTIVE_WINDOW_H_
