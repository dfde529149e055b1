// Dialog units, converted to pixels the way the Windows dialog manager does it: a horizontal
// unit is a quarter of the dialog font's average character width, a vertical unit an eighth
// of its height. The average width is that of the 52 letters A-Z a-z divided by 52, rounded;
// the height is the font's ascent plus descent (tmHeight).
#ifndef HJ212_FRAMEWORK_QT_DIALOG_MANAGER_DIALOG_UNITS_H_
#define HJ212_FRAMEWORK_QT_DIALOG_MANAGER_DIALOG_UNITS_H_

#include <QFont>
#include <QRect>

namespace afx_qt {

struct BaseUnits {
  int x = 0;  // pixels per 4 horizontal dialog units
  int y = 0;  // pixels per 8 vertical dialog units
};

BaseUnits MeasureBaseUnits(const QFont& font);

// number * numerator / denominator, rounded half away from zero, in 64 bits; -1 for a zero
// denominator. The platform's MulDiv, which the conversion uses.
int MulDiv(int number, int numerator, int denominator);

// A rectangle given in dialog units. Each of position and size is converted on its own, so
// a control's width does not depend on where it stands.
QRect ToPixels(const BaseUnits& units, int x, int y, int cx, int cy);

}  // namespace afx_qt

#endif  // HJ212_FRAMEWORK_QT_DIALOG_MANAGER_DIALOG_UNITS_H_
