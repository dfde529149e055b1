// A dialog template becomes a fixed-size window of Qt widgets: push buttons, edits (a
// multi-line edit is a QPlainTextEdit, a single-line one a QLineEdit) and static texts and
// icons, placed in dialog units converted with the dialog font's base units. The controls
// are created in template order, which Qt's focus chain follows: the tab order is the
// template's, and WS_TABSTOP decides who is in it.
#ifndef HJ212_FRAMEWORK_QT_DIALOG_MANAGER_DIALOG_FROM_TEMPLATE_H_
#define HJ212_FRAMEWORK_QT_DIALOG_MANAGER_DIALOG_FROM_TEMPLATE_H_

#include <memory>

#include "backend.h"
#include "dialog_box.h"
#include "dialog_template.h"

namespace afx_qt {

// Null if the template holds a control of a kind or style this backend does not build: like
// the platform with a template it cannot create, the dialog then does not open.
std::unique_ptr<DialogBox> CreateDialogBox(afx_backend::WindowObject& dialog,
                                           const afx_res::DialogTemplate& tmpl, QWidget* owner);

}  // namespace afx_qt

#endif  // HJ212_FRAMEWORK_QT_DIALOG_MANAGER_DIALOG_FROM_TEMPLATE_H_
