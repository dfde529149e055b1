// The About box, opened from the calculator dialog's system menu.
#ifndef HJ212_UI_ABOUT_DLG_H_
#define HJ212_UI_ABOUT_DLG_H_

#include "afxwin.h"
#include "res/resource.h"

class CAboutDlg : public CDialog {
 public:
  CAboutDlg();

  enum { IDD = IDD_ABOUTBOX };

 protected:
  void DoDataExchange(CDataExchange* pDX) override;

  DECLARE_MESSAGE_MAP()
};

#endif  // HJ212_UI_ABOUT_DLG_H_
