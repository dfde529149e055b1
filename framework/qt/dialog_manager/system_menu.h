// A window's system menu. Most Linux window managers let no program add to the menu of the
// caption, so each dialog keeps its system menu itself and offers it as its context menu
// (DialogBox). It holds what the platform's dialog system menu holds, Move and Close,
// and what the program appends.
#ifndef HJ212_FRAMEWORK_QT_DIALOG_MANAGER_SYSTEM_MENU_H_
#define HJ212_FRAMEWORK_QT_DIALOG_MANAGER_SYSTEM_MENU_H_

#include <string>
#include <vector>

#include <QPoint>

#include "win_types.h"

class QWidget;

namespace afx_qt {

class SystemMenu {
 public:
  SystemMenu() { Revert(); }

  // Back to the platform's own entries.
  void Revert();
  // MF_STRING with an id and a text (`&` marks the access key), or MF_SEPARATOR; false for
  // any other kind of entry.
  bool Append(UINT flags, UINT_PTR id, const wchar_t* text);

  // Shows the menu at `where` (global coordinates) over `window` and waits for a choice:
  // the chosen entry's command id, or 0 if the menu was dismissed.
  UINT_PTR Choose(QWidget* window, QPoint where) const;

  struct Entry {
    bool separator;
    UINT_PTR id;
    std::wstring text;
  };
  const std::vector<Entry>& Entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
};

}  // namespace afx_qt

#endif  // HJ212_FRAMEWORK_QT_DIALOG_MANAGER_SYSTEM_MENU_H_
