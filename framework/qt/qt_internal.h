// What the Qt backend's files share. Handles are the backend's own objects under the
// framework's handle types: an HWND is the window's or control's QWidget, an HICON a QIcon,
// an HMENU a SystemMenu, an HDC the PaintSession of a paint.
#ifndef HJ212_FRAMEWORK_QT_QT_INTERNAL_H_
#define HJ212_FRAMEWORK_QT_QT_INTERNAL_H_

#include <string>

#include <QIcon>
#include <QString>
#include <QWidget>

#include "utf16.h"
#include "win_types.h"

namespace afx_qt {

class DialogBox;
class SystemMenu;

inline HWND HandleOf(QWidget* widget) { return reinterpret_cast<HWND>(widget); }
inline QWidget* WidgetOf(HWND window) { return reinterpret_cast<QWidget*>(window); }
inline LPARAM LParamOf(QWidget* widget) { return reinterpret_cast<LPARAM>(widget); }
inline HICON HandleOf(QIcon* icon) { return reinterpret_cast<HICON>(icon); }
inline QIcon* IconOf(HICON icon) { return reinterpret_cast<QIcon*>(icon); }
inline HMENU HandleOf(SystemMenu* menu) { return reinterpret_cast<HMENU>(menu); }
inline SystemMenu* MenuOf(HMENU menu) { return reinterpret_cast<SystemMenu*>(menu); }

// The dialog whose window `window` is; null for a control or no window.
DialogBox* DialogOf(HWND window);

// The framework's wide strings to and from Qt's UTF-16 strings, at memory speed: Qt's own
// conversions (fromStdWString, toStdWString) go through its general UTF-32 codec, which takes
// longer than the rest of a compute command for a pasted megabyte. See utf16.h.
inline QString ToQString(const std::wstring& text) {
  QString result(static_cast<qsizetype>(afx_utf16::Utf16Length(text)), Qt::Uninitialized);
  afx_utf16::WriteUtf16(text, reinterpret_cast<char16_t*>(result.data()));
  return result;
}
inline std::wstring ToWide(const QString& text) {
  return afx_utf16::WideFromUtf16(reinterpret_cast<const char16_t*>(text.utf16()),
                                  static_cast<std::size_t>(text.size()));
}

// The dialog manager's way of giving a control the focus: an edit's text is selected too.
void FocusControl(QWidget* control, Qt::FocusReason reason);

// After a modal window over `owner` (may be null) has closed: the owner becomes the active
// window again, as the platform does when a dialog or message box ends. Qt leaves that to the
// window manager, and without one (Xvfb, the offscreen platform) no window would be active.
void ReturnActivation(QWidget* owner);

}  // namespace afx_qt

#endif  // HJ212_FRAMEWORK_QT_QT_INTERNAL_H_
