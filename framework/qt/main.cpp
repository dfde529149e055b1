// The program's entry point on Linux: the framework's AfxWinMain runs the application object
// inside a QApplication. A library of its own, so that the tests link the framework with
// their own main.
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "backend.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  // The toolkit's own texts (the message box's button, the system menu, the edits' menus) in
  // the user's language, as the platform's are on Windows.
  QTranslator toolkit_texts;
  if (toolkit_texts.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(&toolkit_texts);
  }
  return AfxWinMain();
}
