// The Qt backend: menus. See backend.h and dialog_manager/system_menu.h.
#include "backend.h"

#include "dialog_manager/dialog_box.h"
#include "qt_internal.h"

namespace afx_backend {

// GetSystemMenu(TRUE) restores the platform's menu and returns no handle, as on Windows.
HMENU SystemMenu(HWND window, bool revert) {
  afx_qt::DialogBox* dialog = afx_qt::DialogOf(window);
  afx_qt::SystemMenu* menu = dialog == nullptr ? nullptr : dialog->Menu();
  if (menu == nullptr) {
    return nullptr;
  }
  if (revert) {
    menu->Revert();
    return nullptr;
  }
  return afx_qt::HandleOf(menu);
}

bool AppendToMenu(HMENU menu, UINT flags, UINT_PTR id, const wchar_t* text) {
  return menu != nullptr && afx_qt::MenuOf(menu)->Append(flags, id, text);
}

}  // namespace afx_backend
