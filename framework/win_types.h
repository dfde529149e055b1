// The platform types and constants that the dialogs use, under their Windows names, and the
// framework's rectangle. The backends see the framework through these types only (backend.h).
//
// The values are the platform's own, so that the Windows backend passes them through unchanged
// and the Qt backend interprets the same numbers. Handles are pointers to incomplete structs
// of the same names as <windows.h> declares them, which makes them the very same types there.
// Constants are C++ constants, not macros: a backend that needs <windows.h> includes it after
// the framework's headers, so that its macros of the same names cannot rewrite these lines.
#ifndef HJ212_FRAMEWORK_WIN_TYPES_H_
#define HJ212_FRAMEWORK_WIN_TYPES_H_

#include <cstdint>

typedef int BOOL;
typedef unsigned int UINT;
typedef std::intptr_t INT_PTR;
typedef std::uintptr_t UINT_PTR;
#if defined(_WIN32) && !defined(_WIN64)
// 32-bit Windows spells its pointer-sized "long" types with long, which differs from the
// int of intptr_t there.
typedef long LONG_PTR;
typedef unsigned long DWORD_PTR;
#else
typedef std::intptr_t LONG_PTR;
typedef std::uintptr_t DWORD_PTR;
#endif
typedef std::uintptr_t WPARAM;
typedef LONG_PTR LPARAM;
typedef LONG_PTR LRESULT;

struct HWND__;
struct HICON__;
struct HDC__;
struct HMENU__;
typedef HWND__* HWND;
typedef HICON__* HICON;
typedef HICON HCURSOR;
typedef HDC__* HDC;
typedef HMENU__* HMENU;

inline constexpr BOOL TRUE = 1;
inline constexpr BOOL FALSE = 0;

// Messages.
inline constexpr UINT WM_CLOSE = 0x0010;
inline constexpr UINT WM_PAINT = 0x000F;
inline constexpr UINT WM_ICONERASEBKGND = 0x0027;
inline constexpr UINT WM_QUERYDRAGICON = 0x0037;
inline constexpr UINT WM_HELP = 0x0053;
inline constexpr UINT WM_SETICON = 0x0080;
inline constexpr UINT WM_INITDIALOG = 0x0110;
inline constexpr UINT WM_COMMAND = 0x0111;
inline constexpr UINT WM_SYSCOMMAND = 0x0112;
inline constexpr UINT EM_SETLIMITTEXT = 0x00C5;

// Notifications, system commands, menu flags, icon sizes, metrics.
inline constexpr UINT BN_CLICKED = 0;
inline constexpr UINT SC_MOVE = 0xF010;
inline constexpr UINT SC_CLOSE = 0xF060;
inline constexpr UINT MF_STRING = 0x0000;
inline constexpr UINT MF_SEPARATOR = 0x0800;
inline constexpr WPARAM ICON_SMALL = 0;
inline constexpr WPARAM ICON_BIG = 1;
inline constexpr int SM_CXICON = 11;
inline constexpr int SM_CYICON = 12;

// Dialog results, message boxes, help.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr UINT MB_OK = 0x00000000;
inline constexpr UINT MB_ICONEXCLAMATION = 0x00000030;
inline constexpr UINT HELP_CONTEXT = 0x0001;

// A rectangle in pixels, as RECT holds it: right and bottom lie just outside.
class CRect {
 public:
  int left = 0, top = 0, right = 0, bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
};

#endif  // HJ212_FRAMEWORK_WIN_TYPES_H_
