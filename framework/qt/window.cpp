// The Qt backend: windows. See backend.h.
//
// Default processing is what the platform's dialog manager does with the messages the
// dialogs send or leave to it.
#include "backend.h"

#include <limits>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTextBlock>
#include <QWindow>

#include "dialog_manager/dialog_box.h"
#include "paint_session.h"
#include "qt_internal.h"

namespace {

LRESULT SystemCommand(afx_qt::DialogBox& window, WPARAM command) {
  // The low four bits of a system command are the platform's own.
  switch (command & 0xFFF0) {
    case SC_CLOSE:
      return window.Deliver(WM_CLOSE, 0, 0);
    case SC_MOVE:
      // The window manager moves it with the pointer; the offscreen platform cannot, and a
      // window not shown yet has nothing to move.
      if (QWindow* handle = window.windowHandle()) {
        handle->startSystemMove();
      }
      return 0;
    default:
      return 0;
  }
}

// As the dialog manager does: Close is the Cancel button, unless that button is disabled.
LRESULT Close(afx_qt::DialogBox& window) {
  const QWidget* cancel = window.Control(IDCANCEL);
  if (cancel == nullptr || cancel->isEnabled()) {
    window.SendCommand(IDCANCEL);
  }
  return 0;
}

LRESULT ControlMessage(QWidget* control, UINT message, WPARAM wParam) {
  if (message == EM_SETLIMITTEXT) {
    // A QPlainTextEdit has no limit; a QLineEdit's is 32,767 characters unless lifted.
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
      edit->setMaxLength(wParam == 0 ? std::numeric_limits<int>::max() : static_cast<int>(wParam));
    }
  }
  return 0;
}

// A multi-line edit's blocks are its lines. Read one by one, they keep every character the
// user gave (toPlainText() would turn a no-break space into a space).
QString MultiLineText(const QPlainTextEdit& edit) {
  QString text;
  for (QTextBlock block = edit.document()->begin(); block.isValid(); block = block.next()) {
    if (block != edit.document()->begin()) {
      text += QStringLiteral("\r\n");
    }
    text += block.text();
  }
  return text;
}

}  // namespace

namespace afx_backend {

LRESULT DefaultProcessing(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  afx_qt::DialogBox* window = afx_qt::DialogOf(dialog);
  if (window == nullptr) {
    return 0;
  }
  switch (message) {
    case WM_SETICON:
      return reinterpret_cast<LRESULT>(window->SwapIcon(wParam, reinterpret_cast<HICON>(lParam)));
    case WM_SYSCOMMAND:
      return SystemCommand(*window, wParam);
    case WM_CLOSE:
      return Close(*window);
    case WM_ICONERASEBKGND:
      if (QPainter* painter = afx_qt::PainterOf(reinterpret_cast<HDC>(wParam))) {
        painter->fillRect(window->rect(), window->palette().window());
      }
      return 1;
    default:
      // WM_PAINT among them: Qt has already erased the background.
      return 0;
  }
}

LRESULT Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (afx_qt::DialogBox* dialog = afx_qt::DialogOf(window)) {
    return dialog->Deliver(message, wParam, lParam);
  }
  QWidget* control = afx_qt::WidgetOf(window);
  return control == nullptr ? 0 : ControlMessage(control, message, wParam);
}

HWND DialogItem(HWND dialog, int id) {
  afx_qt::DialogBox* window = afx_qt::DialogOf(dialog);
  return window == nullptr ? nullptr : afx_qt::HandleOf(window->Control(id));
}

std::wstring GetText(HWND control) {
  QWidget* widget = afx_qt::WidgetOf(control);
  if (auto* edit = qobject_cast<QPlainTextEdit*>(widget)) {
    return afx_qt::ToWide(MultiLineText(*edit));
  }
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
    return afx_qt::ToWide(edit->text());
  }
  if (auto* label = qobject_cast<QLabel*>(widget)) {
    return afx_qt::ToWide(label->text());
  }
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    return afx_qt::ToWide(button->text());
  }
  return widget == nullptr ? std::wstring() : afx_qt::ToWide(widget->windowTitle());
}

void SetText(HWND control, const std::wstring& text) {
  QWidget* widget = afx_qt::WidgetOf(control);
  const QString value = afx_qt::ToQString(text);
  if (auto* edit = qobject_cast<QPlainTextEdit*>(widget)) {
    // Setting a text equal to the one shown would only cost time (the whole document is laid
    // out again, a long wait for a pasted log) and lose the caret and the scroll position.
    QString lines = value;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (MultiLineText(*edit) != value) {
      edit->setPlainText(lines);
    }
  } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
    edit->setText(value);
  } else if (auto* label = qobject_cast<QLabel*>(widget)) {
    label->setText(value);
  } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    button->setText(value);
  } else if (widget != nullptr) {
    widget->setWindowTitle(value);
  }
}

void SetFocus(HWND control) {
  if (QWidget* widget = afx_qt::WidgetOf(control)) {
    afx_qt::FocusControl(widget, Qt::OtherFocusReason);
  }
}

bool IsMinimized(HWND window) {
  QWidget* widget = afx_qt::WidgetOf(window);
  return widget != nullptr && widget->isMinimized();
}

CRect ClientRect(HWND window) {
  CRect rect;
  if (QWidget* widget = afx_qt::WidgetOf(window)) {
    rect.right = widget->width();
    rect.bottom = widget->height();
  }
  return rect;
}

// The style's large icon size stands for SM_CXICON and SM_CYICON: 32 at 96 dots per inch,
// as on the platform.
int SystemMetric(int index) {
  if (index == SM_CXICON || index == SM_CYICON) {
    return QApplication::style()->pixelMetric(QStyle::PM_LargeIconSize);
  }
  return 0;
}

}  // namespace afx_backend

namespace afx_qt {

void FocusControl(QWidget* control, Qt::FocusReason reason) {
  control->setFocus(reason);
  if (auto* edit = qobject_cast<QPlainTextEdit*>(control)) {
    edit->selectAll();
  } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
    edit->selectAll();
  }
}

void ReturnActivation(QWidget* owner) {
  if (owner != nullptr && owner->isVisible()) {
    owner->activateWindow();
  }
}

}  // namespace afx_qt
