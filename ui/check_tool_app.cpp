#include "check_tool_app.h"

#include "check_tool_dlg.h"

BEGIN_MESSAGE_MAP(CCheckToolApp, CWinApp)
  ON_COMMAND(ID_HELP, &CWinApp::OnHelp)
END_MESSAGE_MAP()

CCheckToolApp::CCheckToolApp() = default;

CCheckToolApp theApp;

BOOL CCheckToolApp::InitInstance() {
  InitCommonControls();
  CWinApp::InitInstance();
  AfxEnableControlContainer();
  SetRegistryKey(L"应用程序向导生成的本地应用程序");

  CCheckToolDlg dlg;
  m_pMainWnd = &dlg;
  dlg.DoModal();

  // The dialog has closed: end the program instead of running a message loop.
  return FALSE;
}
