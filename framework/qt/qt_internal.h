// What the Qt backend's files share. Handles are the backend's own objects under the
// framework's handle types: an HWND is the window's or control's QWidget, an HICON a QIcon,
// an HMENU a SystemMenu, an HDC the PaintSession of a paint.
#ifndef HJ212_FRAMEWORK_QT_QT_INTERNAL_H_
#define HJ212_FRAMEWORK_QT_QT_INTERNAL_H_

#include <QIcon>
#include <QWidget>

#include "res_file.h"
#include "win_types.h"

namespace afx_qt {

class DialogWindow;
class SystemMenu;

inline HWND HandleOf(QWidget* widget) { return reinterpret_cast<HWND>(widget); }
inline QWidget* WidgetOf(HWND window) { return reinterpret_cast<QWidget*>(window); }
inline LPARAM LParamOf(QWidget* widget) { return reinterpret_cast<LPARAM>(widget); }
inline HICON HandleOf(QIcon* icon) { return reinterpret_cast<HICON>(icon); }
inline QIcon* IconOf(HICON icon) { return reinterpret_cast<QIcon*>(icon); }
inline HMENU HandleOf(SystemMenu* menu) { return reinterpret_cast<HMENU>(menu); }
inline SystemMenu* MenuOf(HMENU menu) { return reinterpret_cast<SystemMenu*>(menu); }

// The dialog whose window `window` is; null for a control or no window.
DialogWindow* DialogOf(HWND window);

// WM_COMMAND's wParam: the notification code above the control's id.
inline WPARAM CommandWParam(int id, UINT code) {
  return (static_cast<WPARAM>(code) << 16) | (static_cast<UINT>(id) & 0xFFFF);
}

// The program's compiled resources, indexed on first use (empty if they are malformed).
const ResFile& ProgramResources();

// The dialog manager's way of giving a control the focus: an edit's text is selected too.
void FocusControl(QWidget* control, Qt::FocusReason reason);

// After a modal window over `owner` (may be null) has closed: the owner becomes the active
// window again, as the platform does when a dialog or message box ends. Qt leaves that to the
// window manager, and without one (Xvfb, the offscreen platform) no window would be active.
void ReturnActivation(QWidget* owner);

}  // namespace afx_qt

#endif  // HJ212_FRAMEWORK_QT_QT_INTERNAL_H_
