// The application object: starts the framework and runs the calculator dialog.
#ifndef HJ212_UI_CHECK_TOOL_APP_H_
#define HJ212_UI_CHECK_TOOL_APP_H_

#include "afxwin.h"

class CCheckToolApp : public CWinApp {
 public:
  CCheckToolApp();

  BOOL InitInstance() override;

  DECLARE_MESSAGE_MAP()
};

extern CCheckToolApp theApp;

#endif  // HJ212_UI_CHECK_TOOL_APP_H_
