#include "system_menu.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

#include "qt_internal.h"

namespace afx_qt {

void SystemMenu::Revert() {
  // The texts are the toolkit's own, with its translations, as the platform's are on Windows:
  // Qt's subwindows carry the same two commands in their system menu.
  entries_ = {{false, SC_MOVE, ToWide(QCoreApplication::translate("QMdiSubWindow", "&Move"))},
              {false, SC_CLOSE, ToWide(QCoreApplication::translate("QMdiSubWindow", "&Close"))}};
}

bool SystemMenu::Append(UINT flags, UINT_PTR id, const wchar_t* text) {
  if (flags == MF_SEPARATOR) {
    entries_.push_back({true, 0, {}});
    return true;
  }
  if (flags != MF_STRING || text == nullptr) {
    return false;
  }
  entries_.push_back({false, id, text});
  return true;
}

UINT_PTR SystemMenu::Choose(QWidget* window, QPoint where) const {
  QMenu menu(window);
  for (const Entry& entry : entries_) {
    if (entry.separator) {
      menu.addSeparator();
    } else {
      menu.addAction(ToQString(entry.text))->setData(QVariant::fromValue(entry.id));
    }
  }
  const QAction* chosen = menu.exec(where);
  return chosen == nullptr ? 0 : chosen->data().value<UINT_PTR>();
}

}  // namespace afx_qt
