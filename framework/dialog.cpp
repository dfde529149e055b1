#include "dialog.h"

#include "afx_res.h"
#include "backend.h"
#include "win_app.h"

namespace {
CDialog* g_innermost_modal = nullptr;
}

BEGIN_MESSAGE_MAP(CDialog, CWnd)
  ON_COMMAND(IDOK, &CDialog::OnOK)
  ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
  ON_MESSAGE(WM_HELP, &CDialog::OnHelpInfo)
END_MESSAGE_MAP()

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDHelp(nIDTemplate), m_pParentWnd(pParentWnd) {}

CDialog::~CDialog() = default;

CDialog* CDialog::ActiveModal() { return g_innermost_modal; }

INT_PTR CDialog::DoModal() {
  HWND owner = nullptr;
  if (m_pParentWnd != nullptr) {
    owner = m_pParentWnd->m_hWnd;
  } else if (CWnd* main = AfxGetMainWnd(); main != nullptr && main != this) {
    owner = main->m_hWnd;
  }
  m_pOuterModal = g_innermost_modal;
  g_innermost_modal = this;
  const INT_PTR result = afx_backend::RunModal(*this, owner);
  g_innermost_modal = m_pOuterModal;
  // The window is gone: no pointer to it may outlive it.
  if (CWinApp* app = AfxGetApp(); app != nullptr && app->m_pMainWnd == this) {
    app->m_pMainWnd = nullptr;
  }
  return result;
}

void CDialog::EndDialog(int nResult) { afx_backend::EndModal(m_hWnd, nResult); }

BOOL CDialog::HandleInitDialog() { return OnInitDialog(); }

BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;
}

void CDialog::OnOK() {
  if (UpdateData(TRUE)) {
    EndDialog(IDOK);
  }
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

// F1: the Help command goes to the dialog's own map first, then to the application object.
LRESULT CDialog::OnHelpInfo(WPARAM, LPARAM) {
  if (!OnCmdMsg(ID_HELP, BN_CLICKED) && AfxGetApp() != nullptr) {
    AfxGetApp()->OnCmdMsg(ID_HELP, BN_CLICKED);
  }
  return TRUE;
}
