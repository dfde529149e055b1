// What a backend implements: the framework's neutral code (framework/*.cpp) does everything
// through these functions, and each backend (win32/, qt/) defines all of them, in files of
// the same names in both folders. Not included by the dialogs.
//
// Text crosses this line as wide strings: UTF-16 where wchar_t has 16 bits, UTF-32 elsewhere.
// A backend whose platform header defines macros (SendMessage, LoadString, ...) includes it
// after this header, and does not call framework members of those names after that.
#ifndef HJ212_FRAMEWORK_BACKEND_H_
#define HJ212_FRAMEWORK_BACKEND_H_

#include <cstddef>
#include <string>

#include "dialog.h"
#include "wnd.h"

namespace afx_backend {

// --- dialogs (dialog.cpp)
// Creates `dialog` from its template (dialog.TemplateId()) owned by `owner` (may be null),
// sets dialog.m_hWnd, calls dialog.HandleInitDialog(), centres it as dialog.h describes, hands
// every message to dialog.OnWndMsg and runs the modal loop until EndModal. Clears m_hWnd after
// the window is destroyed. Returns EndModal's result, or -1 if the dialog cannot be created.
INT_PTR RunModal(CDialog& dialog, HWND owner);
void EndModal(HWND dialog, int result);

// --- windows (window.cpp)
// The platform's default processing of a message that no handler took.
LRESULT DefaultProcessing(CWnd& wnd, UINT message, WPARAM wParam, LPARAM lParam);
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
// Converts all of `text`, or returns false with the index in `text` of the first character
// that the code page cannot represent.
bool ToAnsi(const std::wstring& text, std::string& bytes, std::size_t& first_bad);
std::wstring FromAnsi(const std::string& bytes);

// --- the application (app.cpp)
std::wstring ModulePath();  // the executable's full path
void InitCommonControls();
int ShowMessage(HWND owner, const std::wstring& text, const std::wstring& caption, UINT type);
// Asks the platform's help viewer for `topic` of `help_file`; false if it cannot be started.
bool LaunchHelp(HWND owner, const std::wstring& help_file, DWORD_PTR topic);

}  // namespace afx_backend

#endif  // HJ212_FRAMEWORK_BACKEND_H_
