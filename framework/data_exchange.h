// Dialog data exchange: one function per control kind with a direction flag in CDataExchange.
#ifndef HJ212_FRAMEWORK_DATA_EXCHANGE_H_
#define HJ212_FRAMEWORK_DATA_EXCHANGE_H_

#include "cstring.h"
#include "win_types.h"

class CWnd;

// Thrown by CDataExchange::Fail once the user has been told; UpdateData catches it.
class CUserException {};

class CDataExchange {
 public:
  CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
      : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

  BOOL m_bSaveAndValidate;
  CWnd* m_pDlgWnd;

  // The control `nIDC` of the dialog, remembered as the one to focus if the exchange fails.
  HWND PrepareEditCtrl(int nIDC);
  [[noreturn]] void Fail();

 private:
  HWND m_hWndLastControl = nullptr;
};

// The control's whole text and the field, in the ANSI code page. A character the code page
// cannot represent is never replaced: the user is told which one and where
// (AFX_IDP_PARSE_UNREPRESENTABLE), the field keeps its value and the exchange fails. In the
// load direction a control that already shows the field's text is left as it is, so that its
// caret and view stay where they are.
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);

#endif  // HJ212_FRAMEWORK_DATA_EXCHANGE_H_
