#include "dialog_keyboard.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

namespace afx_qt {

namespace {

bool IsEdit(const QWidget* widget) {
  return qobject_cast<const QPlainTextEdit*>(widget) != nullptr ||
         qobject_cast<const QLineEdit*>(widget) != nullptr;
}

// Where the keyboard's context menu opens: below the caption, where the system menu drops.
QPoint SystemMenuPlace(const QWidget& window) { return window.mapToGlobal(QPoint(0, 0)); }

}  // namespace

DialogKeyboard::DialogKeyboard(QWidget& window, Dialog& dialog)
    : QObject(&window), window_(window), dialog_(dialog) {}

void DialogKeyboard::Watch(QWidget* widget) { widget->installEventFilter(this); }

bool DialogKeyboard::eventFilter(QObject* watched, QEvent* event) {
  auto* target = static_cast<QWidget*>(watched);
  if (event->type() == QEvent::KeyPress) {
    return KeyPress(target, *static_cast<QKeyEvent*>(event));
  }
  if (event->type() == QEvent::FocusIn) {
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    auto* edit = qobject_cast<QPlainTextEdit*>(target);
    if (edit != nullptr && (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)) {
      edit->selectAll();
    }
  }
  return false;
}

bool DialogKeyboard::KeyPress(QWidget* target, const QKeyEvent& key) {
  const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
  switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (auto* edit = qobject_cast<QPlainTextEdit*>(target);
          edit != nullptr && (modifiers & Qt::ControlModifier)) {
        if (!edit->isReadOnly()) {
          edit->insertPlainText(QStringLiteral("\n"));
        }
        return true;
      }
      PressDefault(target);
      return true;
    case Qt::Key_Escape:
      dialog_.SendCommand(IDCANCEL);
      return true;
    case Qt::Key_F1:
      dialog_.Deliver(WM_HELP, 0, 0);
      return true;
    case Qt::Key_F10:
      if (modifiers != Qt::ShiftModifier) {
        return false;
      }
      [[fallthrough]];
    case Qt::Key_Menu:
      if (IsEdit(target)) {
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, QPoint(0, 0),
                               target->mapToGlobal(QPoint(0, 0)));
        QApplication::sendEvent(target, &menu);
      } else {
        dialog_.ShowSystemMenu(SystemMenuPlace(window_));
      }
      return true;
    default:
      return false;
  }
}

// The push button with the focus is the default one while it has it; otherwise the dialog's
// default command goes, unless its button is disabled.
void DialogKeyboard::PressDefault(QWidget* target) {
  int id = 0;
  if (qobject_cast<QPushButton*>(target) == nullptr || !dialog_.IdOf(target, id)) {
    id = dialog_.DefaultId();
    const QWidget* control = dialog_.Control(id);
    if (control != nullptr && !control->isEnabled()) {
      QApplication::beep();
      return;
    }
  }
  dialog_.SendCommand(id);
}

}  // namespace afx_qt
