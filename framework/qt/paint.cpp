// The Qt backend: painting. See backend.h.
//
// Qt paints a widget only inside its paint event, which DialogBox turns into WM_PAINT:
// that is where OnPaint opens its CPaintDC, as on the platform.
#include "backend.h"

#include <QWidget>

#include "paint_session.h"
#include "qt_internal.h"

namespace afx_backend {

PaintSession* BeginPaint(HWND window, HDC* dc) {
  auto* session = new PaintSession(afx_qt::WidgetOf(window));
  *dc = reinterpret_cast<HDC>(session);
  return session;
}

void EndPaint(PaintSession* session) { delete session; }

// At the system's large-icon size, as the platform's DrawIcon draws.
bool DrawIcon(HDC dc, int x, int y, HICON icon) {
  QPainter* painter = afx_qt::PainterOf(dc);
  if (painter == nullptr || icon == nullptr) {
    return false;
  }
  const int cx = SystemMetric(SM_CXICON);
  const int cy = SystemMetric(SM_CYICON);
  afx_qt::IconOf(icon)->paint(painter, QRect(x, y, cx, cy));
  return true;
}

}  // namespace afx_backend
