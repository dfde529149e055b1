// The seam between the framework's neutral code (framework/*.cpp) and a backend (win32/,
// qt/): the functions a backend implements, in files of the same names in both folders, and
// what a backend calls back into. It depends on types only (win_types.h), and so does every
// backend: a backend includes this header, win_types.h, utf16.h, the resource reader (res/)
// and its own folder, never the classes built on the seam (dialog.h, wnd.h, ...). Not
// included by the dialogs.
//
// Text crosses this line as wide strings: UTF-16 where wchar_t has 16 bits, UTF-32 elsewhere.
// A backend whose platform header defines macros (SendMessage, LoadString, ...) includes it
// after this header.
#ifndef HJ212_FRAMEWORK_BACKEND_H_
#define HJ212_FRAMEWORK_BACKEND_H_

#include <string>

#include "win_types.h"

// The framework's entry point, which each backend's main calls (win_app.cpp).
int AfxWinMain();

namespace afx_backend {

// What a backend knows of the framework's object behind a window (a CWnd). The backend
// attaches it once the window exists and detaches it once the window is destroyed, and
// hands it every message of the window in between; a message it does not take gets the
// platform's default processing.
class WindowObject {
 public:
  virtual ~WindowObject() = default;

  virtual void Attach(HWND window) = 0;
  virtual void Detach() = 0;
  // True if a handler took the message; its value is then in `result`.
  virtual bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) = 0;
};

// --- dialogs (dialog.cpp)
// Creates the dialog of template `template_id` owned by `owner` (may be null), attaches
// `dialog` to it, hands it WM_INITDIALOG (a nonzero value puts the focus on the first control
// with a tab stop), centres it as dialog.h describes unless it was shown or moved meanwhile,
// and runs the modal loop until EndModal. Returns EndModal's result, or -1 if the dialog
// cannot be created.
INT_PTR RunModal(UINT template_id, WindowObject& dialog, HWND owner);
void EndModal(HWND dialog, int result);

// --- windows (window.cpp)
// The platform's default processing of a message that no handler took.
LRESULT DefaultProcessing(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
HWND DialogItem(HWND dialog, int id);  // null if there is none
// A control's whole text; a multi-line edit's line breaks as CR LF, in both directions.
std::wstring GetText(HWND control);
void SetText(HWND control, const std::wstring& text);
void SetFocus(HWND control);
bool IsMinimized(HWND window);
CRect ClientRect(HWND window);
int SystemMetric(int index);

// --- menus (menu.cpp)
HMENU SystemMenu(HWND window, bool revert);  // null if the window has none
bool AppendToMenu(HMENU menu, UINT flags, UINT_PTR id, const wchar_t* text);

// --- painting (paint.cpp)
struct PaintSession;
PaintSession* BeginPaint(HWND window, HDC* dc);
void EndPaint(PaintSession* session);
bool DrawIcon(HDC dc, int x, int y, HICON icon);

// --- resources (resources.cpp)
HICON LoadIconResource(UINT id);  // shared: never released
bool LoadStringResource(UINT id, std::wstring& text);

// --- code page (code_page.cpp): the system's ANSI code page
// Converts all of `text`, or returns false, with `bytes` empty, if the code page cannot
// represent a character of it. The neutral code finds which one (framework/code_page.h).
bool ToAnsi(const std::wstring& text, std::string& bytes);
std::wstring FromAnsi(const std::string& bytes);

// --- the application (app.cpp)
std::wstring ModulePath();  // the executable's full path
void InitCommonControls();
int ShowMessage(HWND owner, const std::wstring& text, const std::wstring& caption, UINT type);
// Asks the platform's help viewer for `topic` of `help_file`; false if it cannot be started.
bool LaunchHelp(HWND owner, const std::wstring& help_file, DWORD_PTR topic);

}  // namespace afx_backend

#endif  // HJ212_FRAMEWORK_BACKEND_H_
