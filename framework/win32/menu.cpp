// The win32 backend: menus. See backend.h.
#include "backend.h"

#include "windows_api.h"

namespace afx_backend {

HMENU SystemMenu(HWND window, bool revert) { return GetSystemMenu(window, revert ? TRUE : FALSE); }

bool AppendToMenu(HMENU menu, UINT flags, UINT_PTR id, const wchar_t* text) {
  return AppendMenuW(menu, flags, id, text) != FALSE;
}

}  // namespace afx_backend
