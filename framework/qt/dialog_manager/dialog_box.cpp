#include "dialog_box.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QLabel>

#include "qt_internal.h"

namespace afx_qt {

namespace {

// WM_COMMAND's wParam: the notification code above the control's id.
WPARAM CommandWParam(int id, UINT code) {
  return (static_cast<WPARAM>(code) << 16) | (static_cast<UINT>(id) & 0xFFFF);
}

}  // namespace

DialogBox::DialogBox(afx_backend::WindowObject& dialog, QWidget* owner, bool has_system_menu)
    : QDialog(owner),
      dialog_(dialog),
      system_menu_(has_system_menu ? std::make_unique<SystemMenu>() : nullptr),
      keyboard_(new DialogKeyboard(*this, *this)) {
  keyboard_->Watch(this);
}

DialogBox::~DialogBox() = default;

LRESULT DialogBox::Deliver(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (!dialog_.HandleMessage(message, wParam, lParam, result)) {
    result = afx_backend::DefaultProcessing(HandleOf(this), message, wParam, lParam);
  }
  return result;
}

LRESULT DialogBox::SendCommand(int id) {
  return Deliver(WM_COMMAND, CommandWParam(id, BN_CLICKED), LParamOf(Control(id)));
}

void DialogBox::AddControl(int id, QWidget* control) {
  items_.push_back({id, control});
  keyboard_->Watch(control);
  if (auto* button = qobject_cast<QAbstractButton*>(control)) {
    connect(button, &QAbstractButton::clicked, this, [this, id] { SendCommand(id); });
  }
}

QWidget* DialogBox::Control(int id) const {
  for (const Item& item : items_) {
    if (item.id == id) {
      return item.control;
    }
  }
  return nullptr;
}

bool DialogBox::IdOf(const QWidget* control, int& id) const {
  for (const Item& item : items_) {
    if (item.control == control) {
      id = item.id;
      return true;
    }
  }
  return false;
}

void DialogBox::FocusFirstTabStop() {
  for (const Item& item : items_) {
    if ((item.control->focusPolicy() & Qt::TabFocus) && item.control->isEnabled() &&
        item.control->isVisibleTo(this)) {
      FocusControl(item.control, Qt::OtherFocusReason);
      return;
    }
  }
}

void DialogBox::ShowSystemMenu(QPoint where) {
  if (system_menu_ == nullptr) {
    return;
  }
  if (const UINT_PTR id = system_menu_->Choose(this, where)) {
    Deliver(WM_SYSCOMMAND, id, 0);
  }
}

HICON DialogBox::SwapIcon(WPARAM which, HICON icon) {
  HICON& slot = icons_[which == ICON_BIG ? 1 : 0];
  HICON previous = slot;
  slot = icon;
  // Qt keeps one icon per window, with all its sizes: the big one if there is one.
  HICON shown = icons_[1] != nullptr ? icons_[1] : icons_[0];
  setWindowIcon(shown == nullptr ? QIcon() : *IconOf(shown));
  return previous;
}

void DialogBox::End(int result) {
  ended_ = true;
  done(result);
}

void DialogBox::paintEvent(QPaintEvent*) { Deliver(WM_PAINT, 0, 0); }

// The close box: as on the platform, a system command, which the dialog may handle itself.
// The window stays unless that ends the dialog (which hides it).
void DialogBox::closeEvent(QCloseEvent* event) {
  event->ignore();
  Deliver(WM_SYSCOMMAND, SC_CLOSE, 0);
}

// Right-click on the dialog's background or on a static text. Buttons pass the event on to
// their dialog too, but on the platform they offer no menu; edits have menus of their own.
void DialogBox::contextMenuEvent(QContextMenuEvent* event) {
  QWidget* target = childAt(event->pos());
  if (target == nullptr || qobject_cast<QLabel*>(target) != nullptr) {
    event->accept();
    ShowSystemMenu(event->globalPos());
  }
}

// QDialog's own way out (Esc when no control took it): the dialog manager's IDCANCEL.
void DialogBox::reject() { SendCommand(IDCANCEL); }

DialogBox* DialogOf(HWND window) { return dynamic_cast<DialogBox*>(WidgetOf(window)); }

}  // namespace afx_qt
