#include "dialog.h"

#include "active_window.h"
#include "afx_res.h"
#include "backend.h"
#include "win_app.h"

namespace {

// When its modal loop ends, the dialog's window is gone, and the object may go next: an
// application whose main window it was is left without one rather than with its address.
class MainWindowRelease {
 public:
  explicit MainWindowRelease(const CWnd& dialog) : dialog_(dialog) {}
  ~MainWindowRelease() {
    if (CWinApp* app = AfxGetApp(); app != nullptr && app->m_pMainWnd == &dialog_) {
      app->m_pMainWnd = nullptr;
    }
  }
  MainWindowRelease(const MainWindowRelease&) = delete;
  MainWindowRelease& operator=(const MainWindowRelease&) = delete;

 private:
  const CWnd& dialog_;
};

}  // namespace

BEGIN_MESSAGE_MAP(CDialog, CWnd)
  ON_MESSAGE(WM_INITDIALOG, &CDialog::HandleInitDialog)
  ON_COMMAND(IDOK, &CDialog::OnOK)
  ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
  ON_MESSAGE(WM_HELP, &CDialog::OnHelpInfo)
END_MESSAGE_MAP()

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDHelp(nIDTemplate), m_pParentWnd(pParentWnd) {}

CDialog::~CDialog() = default;

INT_PTR CDialog::DoModal() {
  HWND owner = nullptr;
  if (m_pParentWnd != nullptr) {
    owner = m_pParentWnd->m_hWnd;
  } else if (CWnd* main = AfxGetMainWnd(); main != nullptr && main != this) {
    owner = main->m_hWnd;
  }
  const MainWindowRelease release(*this);  // after the loop below has ended
  const afx_active_window::ModalLoop loop(*this, m_nIDHelp);
  return afx_backend::RunModal(m_nIDHelp, BackendObject(), owner);
}

void CDialog::EndDialog(int nResult) { afx_backend::EndModal(m_hWnd, nResult); }

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM) { return OnInitDialog(); }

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
