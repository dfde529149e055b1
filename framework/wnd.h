// Windows: the base of the dialogs.
//
// A CWnd is attached to a window of the backend (m_hWnd) while that window exists. The
// backend hands every message of the window to OnWndMsg, which runs the handler of the
// class's message map; what no handler takes gets the platform's default processing. The
// backend reaches the CWnd through BackendObject() only (backend.h).
#ifndef HJ212_FRAMEWORK_WND_H_
#define HJ212_FRAMEWORK_WND_H_

#include <memory>

#include "cmd_target.h"
#include "cstring.h"

class CDataExchange;
class CMenu;

namespace afx_backend {
class WindowObject;
}

class CWnd : public CCmdTarget {
 public:
  CWnd();
  ~CWnd() override;
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

  HWND m_hWnd = nullptr;

  // Save direction (TRUE): controls to members; load direction (FALSE): members to controls.
  // FALSE if an exchange failed; the exchange has then told the user why.
  BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  LRESULT SendDlgItemMessage(int nID, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  void SetDlgItemText(int nID, const CString& text);
  void SetIcon(HICON hIcon, BOOL bBigIcon);
  CMenu* GetSystemMenu(BOOL bRevert);
  void GetClientRect(CRect* rect) const;
  BOOL IsIconic() const;
  static int GetSystemMetrics(int nIndex);

  // Each message of the attached window, from the backend. TRUE if a handler took it.
  virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);

 protected:
  // What the backend attaches to a window for this object.
  afx_backend::WindowObject& BackendObject();

  virtual void DoDataExchange(CDataExchange* pDX);
  // The platform's default processing of the message being handled.
  LRESULT Default();

  void OnPaint();
  void OnSysCommand(UINT nID, LPARAM lParam);

 private:
  struct Message {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
  };
  class Link;  // wnd.cpp

  Message m_current{};                   // the message being handled, for Default()
  std::unique_ptr<CMenu> m_pSystemMenu;  // wraps the handle GetSystemMenu returned last
  std::unique_ptr<Link> m_link;
};

#endif  // HJ212_FRAMEWORK_WND_H_
