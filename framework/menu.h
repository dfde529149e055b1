// A menu of the platform; here the window's system menu.
#ifndef HJ212_FRAMEWORK_MENU_H_
#define HJ212_FRAMEWORK_MENU_H_

#include "win_types.h"

class CMenu {
 public:
  explicit CMenu(HMENU hMenu) : m_hMenu(hMenu) {}

  HMENU m_hMenu;

  // MF_SEPARATOR, or MF_STRING with a command id and its text (`&` marks the access key).
  BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, const wchar_t* lpszNewItem = nullptr);
};

#endif  // HJ212_FRAMEWORK_MENU_H_
