#include "dialog_font.h"

#include <QApplication>
#include <QString>
#include <QStringList>

#include "qt_internal.h"

namespace afx_qt {

namespace {

// Fontconfig aliases "sans-serif" to a Latin font first on most systems, so the CJK fonts
// are named; the last resort is whatever fontconfig substitutes, glyph by glyph.
const QStringList& ShellDialogFonts() {
  static const QStringList fonts = {
      QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC"),
      QStringLiteral("Source Han Sans SC"), QStringLiteral("Droid Sans Fallback"),
      QStringLiteral("sans-serif")};
  return fonts;
}

void SubstituteShellDialogFonts() {
  static const bool done = [] {
    QFont::insertSubstitutions(QStringLiteral("MS Shell Dlg"), ShellDialogFonts());
    QFont::insertSubstitutions(QStringLiteral("MS Shell Dlg 2"), ShellDialogFonts());
    return true;
  }();
  static_cast<void>(done);
}

}  // namespace

QFont TemplateFont(const afx_res::DialogTemplate& dialog) {
  if (!dialog.has_font) {
    return QApplication::font();
  }
  SubstituteShellDialogFonts();
  QFont font(ToQString(dialog.face));
  if (dialog.point_size > 0) {
    font.setPointSize(dialog.point_size);
  }
  // The template's weights (FW_THIN 100 to FW_HEAVY 900) are Qt's too; 0 means "any".
  if (dialog.weight > 0) {
    font.setWeight(static_cast<QFont::Weight>(dialog.weight));
  }
  font.setItalic(dialog.italic);
  return font;
}

}  // namespace afx_qt
