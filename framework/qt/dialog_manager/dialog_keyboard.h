// The dialog manager's keyboard, for the dialog and each of its controls:
// - Enter (with or without Shift) presses the push button that has the focus, otherwise
//   sends the default command (Dialog::DefaultId), and never reaches an edit;
// - Ctrl+Enter inserts a line break in a multi-line edit (which has no want-return style);
// - Esc sends IDCANCEL; F1 sends WM_HELP;
// - Shift+F10 and the Menu key offer the system menu, unless an edit has the focus: it shows
//   its own menu, as on the platform;
// - Tab into a multi-line edit selects its text, as the platform does for every edit
//   (QLineEdit does so itself). Tab and Shift+Tab themselves are Qt's: they follow the order
//   in which the controls were created, which is the template's.
#ifndef HJ212_FRAMEWORK_QT_DIALOG_MANAGER_DIALOG_KEYBOARD_H_
#define HJ212_FRAMEWORK_QT_DIALOG_MANAGER_DIALOG_KEYBOARD_H_

#include <QObject>
#include <QPoint>

#include "win_types.h"

class QKeyEvent;
class QWidget;

namespace afx_qt {

class DialogKeyboard : public QObject {
 public:
  // What the keyboard asks of the dialog whose keys it takes (DialogBox is one): the keyboard
  // decides what a key means, the dialog carries it out.
  class Dialog {
   public:
    // The command of a click on control `id`, as Enter and Esc send it.
    virtual LRESULT SendCommand(int id) = 0;
    // A message to the dialog's object, with default processing for what it does not take.
    virtual LRESULT Deliver(UINT message, WPARAM wParam, LPARAM lParam) = 0;
    // Offers the system menu at `where` (global) and delivers the chosen command.
    virtual void ShowSystemMenu(QPoint where) = 0;
    virtual QWidget* Control(int id) const = 0;  // the first control with `id`, or null
    virtual bool IdOf(const QWidget* control, int& id) const = 0;
    // The command that Enter sends when the focus is not on a push button.
    virtual int DefaultId() const = 0;

   protected:
    ~Dialog() = default;
  };

  // The keyboard of `window`, which owns it; what the keys do goes to `dialog`.
  DialogKeyboard(QWidget& window, Dialog& dialog);

  void Watch(QWidget* widget);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool KeyPress(QWidget* target, const QKeyEvent& key);
  void PressDefault(QWidget* target);

  QWidget& window_;
  Dialog& dialog_;
};

}  // namespace afx_qt

#endif  // HJ212_FRAMEWORK_QT_DIALOG_MANAGER_DIALOG_KEYBOARD_H_
