// The dialog manager's keyboard, for the dialog and each of its controls:
// - Enter (with or without Shift) presses the push button that has the focus, otherwise
//   sends the default command (DialogBox::DefaultId), and never reaches an edit;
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

class QKeyEvent;
class QWidget;

namespace afx_qt {

class DialogBox;

class DialogKeyboard : public QObject {
 public:
  explicit DialogKeyboard(DialogBox& window);

  void Watch(QWidget* widget);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool KeyPress(QWidget* target, const QKeyEvent& key);
  void PressDefault(QWidget* target);

  DialogBox& window_;
};

}  // namespace afx_qt

#endif  // HJ212_FRAMEWORK_QT_DIALOG_MANAGER_DIALOG_KEYBOARD_H_
