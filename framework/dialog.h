// Modal dialogs from the program's dialog templates.
//
// DoModal creates the dialog from its template, calls OnInitDialog (TRUE: the platform puts
// the focus on the first control with a tab stop), centres it unless it was moved meanwhile
// (over its owner, or in the work area when it has none) and runs its modal loop until
// EndDialog. With no parent given, the owner is the application's main window, unless that
// is this dialog; once the loop has ended, an application whose main window this dialog was
// has none. The buttons IDOK and IDCANCEL run OnOK and OnCancel unless the derived
// class's map takes them; Esc, the close box and the system menu's Close send IDCANCEL.
// F1 sends the Help command, which the application object handles.
#ifndef HJ212_FRAMEWORK_DIALOG_H_
#define HJ212_FRAMEWORK_DIALOG_H_

#include "wnd.h"

class CDialog : public CWnd {
 public:
  explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
  ~CDialog() override;

  // IDOK, IDCANCEL or what EndDialog was given; -1 if the dialog could not be created.
  virtual INT_PTR DoModal();
  void EndDialog(int nResult);

 protected:
  // WM_INITDIALOG, once the window exists: OnInitDialog's value.
  LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);
  virtual BOOL OnInitDialog();
  virtual void OnOK();
  virtual void OnCancel();
  LRESULT OnHelpInfo(WPARAM wParam, LPARAM lParam);

  UINT m_nIDHelp;  // the template id, also the help topic's base
  CWnd* m_pParentWnd;

  DECLARE_MESSAGE_MAP()
};

#endif  // HJ212_FRAMEWORK_DIALOG_H_
