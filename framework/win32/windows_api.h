// <windows.h> as the win32 backend includes it, after the framework's headers (backend.h):
// the wide functions (a Unicode build), and none newer than Windows 7, the oldest system the
// program runs on.
#ifndef HJ212_FRAMEWORK_WIN32_WINDOWS_API_H_
#define HJ212_FRAMEWORK_WIN32_WINDOWS_API_H_

#ifndef UNICODE
#define UNICODE  // -municode defines it too
#endif
#ifndef _UNICODE
#define _UNICODE
#endif
#define WIN32_LEAN_AND_MEAN
// The C run-time's headers, which the framework's headers include first, set a default
// _WIN32_WINNT (the newest system) and NOMINMAX; the Windows API's headers read them only
// from here on.
#undef _WIN32_WINNT
#define _WIN32_WINNT 0x0601
#define WINVER 0x0601
#ifndef NOMINMAX
#define NOMINMAX
#endif

#include <windows.h>

#endif  // HJ212_FRAMEWORK_WIN32_WINDOWS_API_H_
