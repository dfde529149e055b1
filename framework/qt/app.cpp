// The Qt backend: the application's services. See backend.h.
#include "backend.h"

#include <QCoreApplication>
#include <QMessageBox>

#include "qt_internal.h"

namespace {

constexpr UINT kMbIconMask = 0x000000F0;
constexpr UINT kMbIconHand = 0x00000010;
constexpr UINT kMbIconQuestion = 0x00000020;
constexpr UINT kMbIconAsterisk = 0x00000040;

QMessageBox::Icon IconOf(UINT type) {
  switch (type & kMbIconMask) {
    case kMbIconHand:
      return QMessageBox::Critical;
    case kMbIconQuestion:
      return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
      return QMessageBox::Warning;
    case kMbIconAsterisk:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}

}  // namespace

namespace afx_backend {

std::wstring ModulePath() { return afx_qt::ToWide(QCoreApplication::applicationFilePath()); }

// Qt's widgets need no preparation.
void InitCommonControls() {}

// The framework's messages have an OK button only (MB_OK); Esc closes them with IDOK too, as
// the platform's message box does when OK is its only button.
int ShowMessage(HWND owner, const std::wstring& text, const std::wstring& caption, UINT type) {
  QMessageBox box(IconOf(type), afx_qt::ToQString(caption), afx_qt::ToQString(text),
                  QMessageBox::Ok, afx_qt::WidgetOf(owner));
  box.setTextFormat(Qt::PlainText);
  box.exec();
  afx_qt::ReturnActivation(afx_qt::WidgetOf(owner));
  return IDOK;
}

// There is no viewer of .HLP files on Linux.
bool LaunchHelp(HWND, const std::wstring&, DWORD_PTR) { return false; }

}  // namespace afx_backend
