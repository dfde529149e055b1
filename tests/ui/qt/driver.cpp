// The test driver on Qt. See driver.h.
//
// Input is queued on the event loop, as the window system would deliver it, and then goes to
// the widgets as real events (QTest's), through the dialog's keyboard filter. The steps run
// from a timer once no queued input is left; an input that opens a modal window has left
// the queue by then, so the next step runs inside that window's loop.
#include "driver.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "backend.h"
#include "dialog_manager/dialog_box.h"
#include "qt_internal.h"

namespace ui_test {

struct DriverAccess {
  static void Tick(Driver& driver) { driver.Tick(); }
};

namespace {

QTimer* g_timer = nullptr;
int g_queued_input = 0;

QWidget* ActiveWidget() { return QApplication::activeModalWidget(); }

std::string Utf8(const QString& text) { return text.toUtf8().toStdString(); }

QWidget* Control(QWidget* window, int id) {
  QWidget* control = nullptr;
  if (afx_qt::DialogBox* dialog = afx_qt::DialogOf(afx_qt::HandleOf(window))) {
    control = dialog->Control(id);
  } else if (auto* box = qobject_cast<QMessageBox*>(window)) {
    control = box->button(id == IDOK ? QMessageBox::Ok : QMessageBox::Cancel);
  }
  EXPECT_NE(control, nullptr) << "no control " << id << " in \""
                              << (window ? Utf8(window->windowTitle()) : "no window") << "\"";
  return control;
}

// Runs `input` from the event loop once the current step has returned.
void Queue(std::function<void()> input) {
  ++g_queued_input;
  QMetaObject::invokeMethod(
      qApp,
      [input = std::move(input)] {
        --g_queued_input;
        input();
      },
      Qt::QueuedConnection);
}

QWidget* FocusOrActive() {
  QWidget* focus = QApplication::focusWidget();
  return focus != nullptr ? focus : ActiveWidget();
}

}  // namespace

Driver::Driver() {
  g_timer = new QTimer;
  QObject::connect(g_timer, &QTimer::timeout, [this] {
    if (g_queued_input == 0) {
      DriverAccess::Tick(*this);
    }
  });
  g_timer->start(5);
}

Driver::~Driver() {
  delete g_timer;
  g_timer = nullptr;
  EXPECT_TRUE(steps_.empty()) << steps_.size() << " step(s) did not run";
}

bool Driver::ActiveIsReady() const {
  // exec() shows and activates its window once its loop runs.
  QWidget* active = ActiveWidget();
  if (active == nullptr || !active->isVisible() || !active->windowHandle()->isExposed()) {
    return false;
  }
  if (active->isActiveWindow()) {
    return true;
  }
  // On the offscreen platform, a popup menu that closes while the machine is busy can leave no
  // window active, and nothing would activate the dialog again: the user would click it.
  if (QApplication::activePopupWidget() == nullptr) {
    active->activateWindow();
  }
  return false;
}

// Ends whatever is open: menus first, then the innermost dialog.
void Driver::EndActive() {
  QWidget* active = ActiveWidget();
  while (QWidget* popup = QApplication::activePopupWidget()) {
    popup->close();
  }
  if (afx_qt::DialogBox* dialog = afx_qt::DialogOf(afx_qt::HandleOf(active))) {
    dialog->End(IDCANCEL);
  } else if (auto* other = qobject_cast<QDialog*>(active)) {
    other->done(IDCANCEL);
  }
}

HWND Driver::Active() const { return afx_qt::HandleOf(ActiveWidget()); }

std::string Driver::Title() const {
  QWidget* active = ActiveWidget();
  return active == nullptr ? std::string() : Utf8(active->windowTitle());
}

// A modal window blocks the input to every other window: they count as disabled.
bool Driver::IsEnabled(HWND window) const {
  QWidget* widget = afx_qt::WidgetOf(window);
  QWidget* modal = ActiveWidget();
  return widget != nullptr && widget->isEnabled() &&
         (modal == nullptr || modal == widget->window());
}

CRect Driver::Frame(HWND window) const {
  CRect frame;
  if (QWidget* widget = afx_qt::WidgetOf(window)) {
    const QRect outer = widget->frameGeometry();
    frame.left = outer.left();
    frame.top = outer.top();
    frame.right = outer.right() + 1;
    frame.bottom = outer.bottom() + 1;
  }
  return frame;
}

// The icon the window was given, if Qt shows it: Qt keeps one icon per window.
HICON Driver::Icon(WPARAM which) const {
  afx_qt::DialogBox* dialog = afx_qt::DialogOf(Active());
  HICON icon = dialog == nullptr ? nullptr : dialog->Icon(which);
  if (icon == nullptr || afx_qt::IconOf(icon)->cacheKey() != dialog->windowIcon().cacheKey()) {
    return nullptr;
  }
  return icon;
}

std::vector<MenuItem> Driver::SystemMenu() const {
  std::vector<MenuItem> items;
  afx_qt::DialogBox* dialog = afx_qt::DialogOf(Active());
  if (dialog == nullptr || dialog->Menu() == nullptr) {
    return items;
  }
  for (const afx_qt::SystemMenu::Entry& entry : dialog->Menu()->Entries()) {
    MenuItem item;
    item.separator = entry.separator;
    item.id = static_cast<UINT>(entry.id);
    item.text = Utf8(QString::fromStdWString(entry.text));
    items.push_back(item);
  }
  return items;
}

std::string Driver::MessageText() const {
  auto* box = qobject_cast<QMessageBox*>(ActiveWidget());
  return box == nullptr ? std::string() : Utf8(box->text());
}

int Driver::ShownWindows() const {
  int count = 0;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    count += window->isVisible() ? 1 : 0;
  }
  return count;
}

std::string Driver::Text(int id) const {
  QWidget* control = Control(ActiveWidget(), id);
  return control == nullptr
             ? std::string()
             : Utf8(QString::fromStdWString(afx_backend::GetText(afx_qt::HandleOf(control))));
}

int Driver::FocusedId() const {
  QWidget* focus = QApplication::focusWidget();
  QWidget* active = ActiveWidget();
  int id = 0;
  if (afx_qt::DialogBox* dialog = afx_qt::DialogOf(afx_qt::HandleOf(active))) {
    dialog->IdOf(focus, id);
  } else if (auto* box = qobject_cast<QMessageBox*>(active)) {
    id = focus == box->button(QMessageBox::Ok) ? IDOK : 0;
  }
  return id;
}

bool Driver::IsReadOnly(int id) const {
  QWidget* control = Control(ActiveWidget(), id);
  if (auto* edit = qobject_cast<QLineEdit*>(control)) {
    return edit->isReadOnly();
  }
  auto* edit = qobject_cast<QPlainTextEdit*>(control);
  return edit != nullptr && edit->isReadOnly();
}

std::pair<int, int> Driver::Caret(int id) const {
  auto* edit = qobject_cast<QPlainTextEdit*>(Control(ActiveWidget(), id));
  if (edit == nullptr) {
    return {0, 0};
  }
  const QTextCursor caret = edit->textCursor();
  return {caret.blockNumber(), caret.positionInBlock()};
}

// A multi-line edit's lines are its blocks.
int Driver::FirstShownLine(int id) const {
  auto* edit = qobject_cast<QPlainTextEdit*>(Control(ActiveWidget(), id));
  return edit == nullptr ? 0 : edit->cursorForPosition(QPoint(0, 0)).blockNumber();
}

void Driver::Click(int id) {
  QPointer<QWidget> button = Control(ActiveWidget(), id);
  Queue([button] {
    if (button != nullptr) {
      QTest::mouseClick(button, Qt::LeftButton);
    }
  });
}

void Driver::Focus(int id) {
  QWidget* control = Control(ActiveWidget(), id);
  if (control == nullptr) {
    return;
  }
  control->setFocus(Qt::MouseFocusReason);
  if (auto* edit = qobject_cast<QPlainTextEdit*>(control)) {
    edit->moveCursor(QTextCursor::End);
  } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
    edit->end(false);
  }
}

void Driver::Press(Key key) {
  Qt::Key code = Qt::Key_Return;
  Qt::KeyboardModifiers modifiers = Qt::NoModifier;
  switch (key) {
    case Key::kEnter:
      break;
    case Key::kCtrlEnter:
      modifiers = Qt::ControlModifier;
      break;
    case Key::kEscape:
      code = Qt::Key_Escape;
      break;
    case Key::kTab:
      code = Qt::Key_Tab;
      break;
    case Key::kShiftTab:
      code = Qt::Key_Backtab;  // what the window system reports for Shift+Tab
      modifiers = Qt::ShiftModifier;
      break;
    case Key::kF1:
      code = Qt::Key_F1;
      break;
  }
  Queue([code, modifiers] { QTest::keyClick(FocusOrActive(), code, modifiers); });
}

// ASCII as key presses; anything else as an input method's commit, the way CJK text arrives
// (QTest's key presses know only ASCII).
void Driver::Type(const std::string& utf8) {
  const QString text = QString::fromUtf8(utf8);
  Queue([text] {
    for (qsizetype i = 0; i < text.size(); ++i) {
      QWidget* target = FocusOrActive();
      const char16_t unit = text[i].unicode();
      if (unit >= 0x20 && unit < 0x7F) {
        QTest::keyClick(target, static_cast<char>(unit));
        continue;
      }
      const bool pair = text[i].isHighSurrogate() && i + 1 < text.size();
      QInputMethodEvent commit;
      commit.setCommitString(text.mid(i, pair ? 2 : 1));
      i += pair ? 1 : 0;
      QApplication::sendEvent(target, &commit);
    }
  });
}

void Driver::Paste(const std::string& utf8) {
  QApplication::clipboard()->setText(QString::fromUtf8(utf8));
  Queue([] { QTest::keyClick(FocusOrActive(), Qt::Key_V, Qt::ControlModifier); });
}

void Driver::SysCommand(UINT id) {
  HWND active = Active();
  Queue([active, id] { afx_backend::Send(active, WM_SYSCOMMAND, id, 0); });
}

// What the window manager does for the close box: it asks the window to close.
void Driver::CloseBox() {
  QPointer<QWidget> active = ActiveWidget();
  Queue([active] {
    if (active != nullptr) {
      active->windowHandle()->close();
    }
  });
}

}  // namespace ui_test
