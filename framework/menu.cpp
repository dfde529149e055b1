#include "menu.h"

#include "backend.h"

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, const wchar_t* lpszNewItem) {
  return afx_backend::AppendToMenu(m_hMenu, nFlags, nIDNewItem, lpszNewItem) ? TRUE : FALSE;
}
