#include "win_app.h"

#include "active_window.h"
#include "afx_res.h"
#include "backend.h"
#include "wnd.h"

namespace {

CWinApp* g_app = nullptr;

std::wstring WithoutExtension(const std::wstring& path) {
  const std::size_t dot = path.find_last_of(L'.');
  const std::size_t slash = path.find_last_of(L"/\\");
  return dot == std::wstring::npos || (slash != std::wstring::npos && dot < slash)
             ? path
             : path.substr(0, dot);
}

std::wstring FileName(const std::wstring& path) {
  const std::size_t slash = path.find_last_of(L"/\\");
  return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

// The window that messages and help belong to: the innermost running modal dialog, even while
// it has no window, otherwise the main window. The main window is the application's to know,
// so this fallback is here and not with the modal dialogs.
HWND ActiveWindow() {
  if (const CWnd* dialog = afx_active_window::InnermostDialog()) {
    return dialog->m_hWnd;
  }
  const CWnd* main = AfxGetMainWnd();
  return main == nullptr ? nullptr : main->m_hWnd;
}

}  // namespace

CWinApp::CWinApp(const wchar_t* lpszAppName) {
  if (lpszAppName != nullptr) {
    m_strAppName = lpszAppName;
  }
  g_app = this;
}

CWinApp::~CWinApp() {
  if (g_app == this) {
    g_app = nullptr;
  }
}

BOOL CWinApp::InitInstance() {
  const std::wstring module = afx_backend::ModulePath();
  // The program's own title, where it has one, names it on every platform; a file name
  // differs between them (Hj212CheckTool.exe, hj212-check-tool).
  CStringW title;
  if (m_strAppName.empty() && title.LoadString(AFX_IDS_APP_TITLE) && !title.Text().empty()) {
    m_strAppName = title.Text();
  }
  if (m_strAppName.empty()) {
    m_strAppName = WithoutExtension(FileName(module));
  }
  m_strHelpFilePath = WithoutExtension(module) + L".HLP";
  return TRUE;
}

int CWinApp::ExitInstance() { return 0; }

void CWinApp::SetRegistryKey(const wchar_t* lpszRegistryKey) { m_strRegistryKey = lpszRegistryKey; }

HICON CWinApp::LoadIcon(UINT nIDResource) const {
  return afx_backend::LoadIconResource(nIDResource);
}

void CWinApp::InitCommonControls() { afx_backend::InitCommonControls(); }

void CWinApp::OnHelp() { WinHelp(HID_BASE_RESOURCE + afx_active_window::HelpId()); }

void CWinApp::WinHelp(DWORD_PTR dwData, UINT) {
  if (!afx_backend::LaunchHelp(ActiveWindow(), m_strHelpFilePath, dwData)) {
    AfxMessageBox(AFX_IDP_FAILED_TO_LAUNCH_HELP);
  }
}

CWinApp* AfxGetApp() { return g_app; }

CWnd* AfxGetMainWnd() { return g_app == nullptr ? nullptr : g_app->m_pMainWnd; }

void AfxEnableControlContainer() {
  // The dialogs host no embedded controls; nothing to prepare.
}

int AfxMessageBox(const wchar_t* text, UINT nType) {
  const std::wstring caption = g_app == nullptr ? std::wstring() : g_app->m_strAppName;
  return afx_backend::ShowMessage(ActiveWindow(), text, caption, nType);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType) {
  CStringW text;
  text.LoadString(nIDPrompt);
  return AfxMessageBox(text, nType);
}

void AfxFormatStrings(CStringW& rString, UINT nIDS, const wchar_t* const* rglpsz, int nString) {
  CStringW format;
  format.LoadString(nIDS);
  const std::wstring& pattern = format.Text();
  std::wstring result;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const int index = i + 1 < pattern.size() && pattern[i] == L'%' ? pattern[i + 1] - L'1' : -1;
    if (index >= 0 && index < nString && index < 9) {
      result += rglpsz[index];
      ++i;
    } else {
      result += pattern[i];
    }
  }
  rString = CStringW(std::move(result));
}

int AfxWinMain() {
  CWinApp* app = AfxGetApp();
  if (app == nullptr) {
    return -1;
  }
  // A dialog-based program does all its work inside InitInstance and returns FALSE from it;
  // either way there is no message loop to run afterwards.
  app->InitInstance();
  return app->ExitInstance();
}
