// What the win32 backend's files share. Include after the framework's headers and
// <windows.h> (see backend.h).
#ifndef HJ212_FRAMEWORK_WIN32_WIN32_INTERNAL_H_
#define HJ212_FRAMEWORK_WIN32_WIN32_INTERNAL_H_

class CWnd;

namespace afx_win32 {

// The module whose resources the program uses: the executable (the program or a test).
HINSTANCE ResourceModule();

// From now on every message of `window` goes first to wnd.OnWndMsg; what no handler takes,
// and CWnd::Default, goes to the window's own procedure. Undone when the window is destroyed,
// which also clears wnd.m_hWnd.
void Attach(CWnd& wnd, HWND window);

}  // namespace afx_win32

#endif  // HJ212_FRAMEWORK_WIN32_WIN32_INTERNAL_H_
