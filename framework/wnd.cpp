#include "wnd.h"

#include <new>

#include "afx_res.h"
#include "backend.h"
#include "code_page.h"
#include "menu.h"
#include "win_app.h"

namespace {

// No exception may cross the platform's window procedure: memory exhausted in a handler ends
// that handler, and the user is told.
LRESULT RunHandler(const AFX_MSGMAP_ENTRY& entry, CCmdTarget* target, WPARAM wParam,
                   LPARAM lParam) {
  try {
    return entry.pfn(target, wParam, lParam);
  } catch (const std::bad_alloc&) {
    try {
      AfxMessageBox(AFX_IDP_FAILED_MEMORY_ALLOC, MB_OK | MB_ICONEXCLAMATION);
    } catch (const std::bad_alloc&) {
      // Too little memory even for the message.
    }
    return 0;
  }
}

}  // namespace

// The backend's view of a CWnd.
class CWnd::Link final : public afx_backend::WindowObject {
 public:
  explicit Link(CWnd& wnd) : wnd_(wnd) {}

  void Attach(HWND window) override { wnd_.m_hWnd = window; }
  void Detach() override { wnd_.m_hWnd = nullptr; }
  bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
    return wnd_.OnWndMsg(message, wParam, lParam, &result) != FALSE;
  }

 private:
  CWnd& wnd_;
};

CWnd::CWnd() : m_link(std::make_unique<Link>(*this)) {}
CWnd::~CWnd() = default;

afx_backend::WindowObject& CWnd::BackendObject() { return *m_link; }

void CWnd::DoDataExchange(CDataExchange*) {}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const auto nID = static_cast<UINT>(wParam & 0xFFFF);
  const auto nCode = static_cast<UINT>((wParam >> 16) & 0xFFFF);
  const AFX_MSGMAP_ENTRY* entry = FindEntry(message, nCode, nID);
  if (entry == nullptr) {
    return FALSE;
  }
  const Message outer = m_current;  // handlers may send messages to this window in turn
  m_current = {message, wParam, lParam};
  *pResult = RunHandler(*entry, this, wParam, lParam);
  m_current = outer;
  return TRUE;
}

LRESULT CWnd::Default() {
  return afx_backend::DefaultProcessing(m_hWnd, m_current.message, m_current.wParam,
                                        m_current.lParam);
}

void CWnd::OnPaint() { Default(); }
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return afx_backend::Send(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::SendDlgItemMessage(int nID, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND item = afx_backend::DialogItem(m_hWnd, nID);
  return item == nullptr ? 0 : afx_backend::Send(item, message, wParam, lParam);
}

void CWnd::SetDlgItemText(int nID, const CString& text) {
  if (HWND item = afx_backend::DialogItem(m_hWnd, nID)) {
    afx_backend::SetText(item, afx_code_page::FromAnsi(text.Bytes()));
  }
}

void CWnd::SetIcon(HICON hIcon, BOOL bBigIcon) {
  SendMessage(WM_SETICON, bBigIcon ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(hIcon));
}

CMenu* CWnd::GetSystemMenu(BOOL bRevert) {
  HMENU menu = afx_backend::SystemMenu(m_hWnd, bRevert != FALSE);
  if (menu == nullptr) {
    return nullptr;
  }
  m_pSystemMenu = std::make_unique<CMenu>(menu);
  return m_pSystemMenu.get();
}

void CWnd::GetClientRect(CRect* rect) const { *rect = afx_backend::ClientRect(m_hWnd); }

BOOL CWnd::IsIconic() const { return afx_backend::IsMinimized(m_hWnd) ? TRUE : FALSE; }

int CWnd::GetSystemMetrics(int nIndex) { return afx_backend::SystemMetric(nIndex); }
