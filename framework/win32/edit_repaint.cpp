// The win32 backend: what an edit repaints when it loses the focus.
//
// Wine's edit control repaints the whole of itself when it loses the focus, and a paint of it
// costs time in proportion to its longest line even when nothing in it is to be drawn: after a
// paste of one line of 1 MiB, the first click of a button took 0.4 s (0.2 s of it a paint with
// nothing to draw, once the frame alone needed it). Losing the focus changes nothing the
// client area shows unless a selection is to be hidden: the caret is the system's own, and
// the themed frame, which does change, is outside the client area. So what the edit asks to
// repaint then is dropped, anything that was waiting to be repainted before stays, and a
// paint with nothing to draw only ends.
#include "backend.h"

#include "windows_api.h"

#include <commctrl.h>

#include <cwchar>

#include "win32_internal.h"

namespace {

bool HidesSelection(HWND edit) {
  DWORD start = 0;
  DWORD end = 0;
  SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return start != end && (GetWindowLongW(edit, GWL_STYLE) & ES_NOHIDESEL) == 0;
}

LRESULT LoseFocus(HWND edit, WPARAM wParam) {
  const bool unchanged = !HidesSelection(edit) && GetUpdateRect(edit, nullptr, FALSE) == FALSE;
  const LRESULT result = DefSubclassProc(edit, WM_KILLFOCUS, wParam, 0);
  if (unchanged) {
    ValidateRect(edit, nullptr);
  }
  return result;
}

// A paint into a device context of the caller's (wParam) draws whatever it is asked to.
bool NothingToPaint(HWND edit, WPARAM wParam) {
  RECT update{};
  GetUpdateRect(edit, &update, FALSE);
  return wParam == 0 && IsRectEmpty(&update);
}

LRESULT CALLBACK EditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                          DWORD_PTR) {
  switch (message) {
    case WM_KILLFOCUS:
      return LoseFocus(edit, wParam);
    case WM_PAINT:
      if (NothingToPaint(edit, wParam)) {
        PAINTSTRUCT paint;
        BeginPaint(edit, &paint);
        EndPaint(edit, &paint);
        return 0;
      }
      break;
    case WM_NCDESTROY:
      RemoveWindowSubclass(edit, &EditProc, 0);
      break;
    default:
      break;
  }
  return DefSubclassProc(edit, message, wParam, lParam);
}

BOOL CALLBACK SubclassIfEdit(HWND control, LPARAM) {
  wchar_t name[16] = {};
  GetClassNameW(control, name, 16);
  if (_wcsicmp(name, WC_EDITW) == 0) {
    SetWindowSubclass(control, &EditProc, 0, 0);
  }
  return TRUE;
}

}  // namespace

namespace afx_win32 {

void RepaintEditsOnlyWhenFocusShows(HWND dialog) { EnumChildWindows(dialog, &SubclassIfEdit, 0); }

}  // namespace afx_win32
