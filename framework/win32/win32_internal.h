// What the win32 backend's files share. Include after backend.h and windows_api.h.
#ifndef HJ212_FRAMEWORK_WIN32_WIN32_INTERNAL_H_
#define HJ212_FRAMEWORK_WIN32_WIN32_INTERNAL_H_

namespace afx_win32 {

// The module whose resources the program uses: the executable (the program or a test).
HINSTANCE ResourceModule();

// Attaches `object` to `window`: from now on every message of the window goes first to the
// object; what it does not take, and DefaultProcessing, goes to the window's own procedure.
// Undone when the window is destroyed, which also detaches the object.
void Attach(afx_backend::WindowObject& object, HWND window);

// The edits among the dialog's controls repaint nothing on losing the focus unless that
// hides a selection (edit_repaint.cpp).
void RepaintEditsOnlyWhenFocusShows(HWND dialog);

}  // namespace afx_win32

#endif  // HJ212_FRAMEWORK_WIN32_WIN32_INTERNAL_H_
