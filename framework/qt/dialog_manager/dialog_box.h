// A dialog box: the QDialog that a template becomes (dialog_from_template.h), and the
// dispatcher that turns its Qt events into messages for the dialog's object (the CDialog
// behind it). Button clicks become WM_COMMAND (BN_CLICKED), the close box WM_SYSCOMMAND
// SC_CLOSE, painting WM_PAINT, a choice in the system menu WM_SYSCOMMAND with its id; the
// keyboard is DialogKeyboard's.
#ifndef HJ212_FRAMEWORK_QT_DIALOG_MANAGER_DIALOG_BOX_H_
#define HJ212_FRAMEWORK_QT_DIALOG_MANAGER_DIALOG_BOX_H_

#include <memory>
#include <vector>

#include <QDialog>

#include "backend.h"
#include "dialog_keyboard.h"
#include "system_menu.h"

namespace afx_qt {

class DialogBox : public QDialog, public DialogKeyboard::Dialog {
 public:
  DialogBox(afx_backend::WindowObject& dialog, QWidget* owner, bool has_system_menu);
  ~DialogBox() override;

  // The message to the dialog's object; what it does not take gets default processing.
  LRESULT Deliver(UINT message, WPARAM wParam, LPARAM lParam) override;
  // The command of a click on control `id`, as the dialog manager sends it for Enter and Esc
  // too: WM_COMMAND with BN_CLICKED and the first control with that id.
  LRESULT SendCommand(int id) override;

  // Registers a control the template created, in template order.
  void AddControl(int id, QWidget* control);
  QWidget* Control(int id) const override;  // the first control with `id`, or null
  bool IdOf(const QWidget* control, int& id) const override;
  void FocusFirstTabStop();

  // The command that Enter sends when the focus is not on a push button.
  int DefaultId() const override { return default_id_; }
  void SetDefaultId(int id) { default_id_ = id; }

  SystemMenu* Menu() { return system_menu_.get(); }  // null without WS_SYSMENU
  // Offers the system menu at `where` (global) and delivers the chosen command.
  void ShowSystemMenu(QPoint where) override;

  // WM_SETICON: sets the big (ICON_BIG) or small icon, returns the one it replaces.
  HICON SwapIcon(WPARAM which, HICON icon);
  HICON Icon(WPARAM which) const { return icons_[which == ICON_BIG ? 1 : 0]; }

  // EndDialog: ends the modal loop with `result`, or keeps it from starting.
  void End(int result);
  bool Ended() const { return ended_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void reject() override;

 private:
  struct Item {
    int id;
    QWidget* control;
  };
  afx_backend::WindowObject& dialog_;
  std::unique_ptr<SystemMenu> system_menu_;
  DialogKeyboard* keyboard_;
  std::vector<Item> items_;
  int default_id_ = IDOK;  // the platform's choice when no button is BS_DEFPUSHBUTTON
  HICON icons_[2] = {nullptr, nullptr};
  bool ended_ = false;
};

}  // namespace afx_qt

#endif  // HJ212_FRAMEWORK_QT_DIALOG_MANAGER_DIALOG_BOX_H_
