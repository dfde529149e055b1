// The font a dialog template names, for Qt. "MS Shell Dlg" is not a font but the name by
// which templates ask for the system's dialog font; on a Simplified-Chinese Windows system
// that is a CJK font. Here it stands for the first installed of a few CJK sans fonts, so that
// the texts and the dialog's base units come from one font that has the Chinese characters.
#ifndef HJ212_FRAMEWORK_QT_DIALOG_MANAGER_DIALOG_FONT_H_
#define HJ212_FRAMEWORK_QT_DIALOG_MANAGER_DIALOG_FONT_H_

#include <QFont>

#include "dialog_template.h"

namespace afx_qt {

// The template's font (face, points, weight, italic); without DS_SETFONT, the application's.
QFont TemplateFont(const afx_res::DialogTemplate& dialog);

}  // namespace afx_qt

#endif  // HJ212_FRAMEWORK_QT_DIALOG_MANAGER_DIALOG_FONT_H_
