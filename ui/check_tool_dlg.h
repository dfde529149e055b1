// The calculator dialog: the check value of the input field's text, on 计算 or Enter.
#ifndef HJ212_UI_CHECK_TOOL_DLG_H_
#define HJ212_UI_CHECK_TOOL_DLG_H_

#include "afxwin.h"
#include "res/resource.h"

class CCheckToolDlg : public CDialog {
 public:
  explicit CCheckToolDlg(CWnd* pParent = nullptr);

  enum { IDD = IDD_CHECKTOOL_DIALOG };

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;

  void OnSysCommand(UINT nID, LPARAM lParam);
  void OnPaint();
  HCURSOR OnQueryDragIcon();
  void OnBnClickedOk();

  DECLARE_MESSAGE_MAP()

  HICON m_hIcon;
  CString m_strInput;
  CString m_strResult;
};

#endif  // HJ212_UI_CHECK_TOOL_DLG_H_
