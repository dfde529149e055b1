// The win32 backend: modal dialogs from the executable's dialog templates. See backend.h.
#include "backend.h"

#include "windows_api.h"

#include "win32_internal.h"

namespace {

// Over the owner when it is shown, otherwise in the work area of the dialog's monitor; kept
// inside that work area either way.
void Centre(HWND dialog) {
  RECT rect{};
  GetWindowRect(dialog, &rect);
  HWND owner = GetWindow(dialog, GW_OWNER);
  const bool over_owner = owner != nullptr && IsWindowVisible(owner) && !IsIconic(owner);

  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(over_owner ? owner : dialog, MONITOR_DEFAULTTOPRIMARY),
                  &monitor);
  const RECT area = monitor.rcWork;
  RECT around = area;
  if (over_owner) {
    GetWindowRect(owner, &around);
  }

  const LONG width = rect.right - rect.left;
  const LONG height = rect.bottom - rect.top;
  LONG x = (around.left + around.right - width) / 2;
  LONG y = (around.top + around.bottom - height) / 2;
  if (x + width > area.right) x = area.right - width;
  if (x < area.left) x = area.left;
  if (y + height > area.bottom) y = area.bottom - height;
  if (y < area.top) y = area.top;
  SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Handles WM_INITDIALOG only; window.cpp explains why everything else returns FALSE.
INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_INITDIALOG) {
    return FALSE;
  }
  auto& dialog = *reinterpret_cast<afx_backend::WindowObject*>(lParam);
  afx_win32::Attach(dialog, window);
  afx_win32::RepaintEditsOnlyWhenFocusShows(window);

  RECT before{};
  GetWindowRect(window, &before);
  LRESULT focus_first = FALSE;
  dialog.HandleMessage(WM_INITDIALOG, wParam, lParam, focus_first);
  RECT after{};
  GetWindowRect(window, &after);
  // The dialog manager shows the window only after WM_INITDIALOG, even with WS_VISIBLE in the
  // template; a window shown or moved by OnInitDialog keeps its place.
  if (!IsWindowVisible(window) && EqualRect(&before, &after)) {
    Centre(window);
  }
  return focus_first;
}

}  // namespace

namespace afx_backend {

INT_PTR RunModal(UINT template_id, WindowObject& dialog, HWND owner) {
  return DialogBoxParamW(afx_win32::ResourceModule(), MAKEINTRESOURCEW(template_id), owner,
                         &DialogProc, reinterpret_cast<LPARAM>(&dialog));
}

void EndModal(HWND dialog, int result) { EndDialog(dialog, result); }

}  // namespace afx_backend
