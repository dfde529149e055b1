// The application object and the framework's global functions.
//
// The program defines one global object of a class derived from CWinApp. The framework's
// entry point (AfxWinMain in backend.h, called by each backend's main) calls its
// InitInstance, in which a dialog-based program runs its main dialog modally, and then
// ExitInstance; the process ends with ExitInstance's value. The framework has no message loop
// outside the modal dialogs.
#ifndef HJ212_FRAMEWORK_WIN_APP_H_
#define HJ212_FRAMEWORK_WIN_APP_H_

#include <string>

#include "cmd_target.h"
#include "cstring.h"

class CWnd;

class CWinApp : public CCmdTarget {
 public:
  // Without a name, the application takes the executable's file name without extension.
  explicit CWinApp(const wchar_t* lpszAppName = nullptr);
  ~CWinApp() override;
  CWinApp(const CWinApp&) = delete;
  CWinApp& operator=(const CWinApp&) = delete;

  virtual BOOL InitInstance();
  virtual int ExitInstance();

  // Names the per-user settings root. The framework stores nothing on its own.
  void SetRegistryKey(const wchar_t* lpszRegistryKey);
  HICON LoadIcon(UINT nIDResource) const;

  // The Help command: asks the platform's help viewer for the topic of the active dialog in
  // the help file beside the executable (its name with ".HLP"); if the viewer cannot be
  // started, shows AFX_IDP_FAILED_TO_LAUNCH_HELP.
  void OnHelp();
  void WinHelp(DWORD_PTR dwData, UINT nCmd = HELP_CONTEXT);

  static void InitCommonControls();

  CWnd* m_pMainWnd = nullptr;
  std::wstring m_strAppName;
  std::wstring m_strHelpFilePath;
  std::wstring m_strRegistryKey;
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
void AfxEnableControlContainer();

// Shows `text` (or string `nIDPrompt`) over the active window; the caption is the app's name.
int AfxMessageBox(const wchar_t* text, UINT nType = MB_OK);
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK);
// String `nIDS` with %1 .. %n replaced by the given texts.
void AfxFormatStrings(CStringW& rString, UINT nIDS, const wchar_t* const* rglpsz, int nString);

#endif  // HJ212_FRAMEWORK_WIN_APP_H_
