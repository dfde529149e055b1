// A paint of a window (CPaintDC): a QPainter open on the widget for the paint's lifetime.
// Its HDC is the session itself.
#ifndef HJ212_FRAMEWORK_QT_PAINT_SESSION_H_
#define HJ212_FRAMEWORK_QT_PAINT_SESSION_H_

#include <QPainter>

#include "win_types.h"

namespace afx_backend {

struct PaintSession {
  explicit PaintSession(QWidget* widget) : painter(widget) {}
  QPainter painter;
};

}  // namespace afx_backend

namespace afx_qt {

// The painter of a paint's HDC; null if it is none or Qt refused to paint (outside a paint
// event).
inline QPainter* PainterOf(HDC dc) {
  auto* session = reinterpret_cast<afx_backend::PaintSession*>(dc);
  return session != nullptr && session->painter.isActive() ? &session->painter : nullptr;
}

}  // namespace afx_qt

#endif  // HJ212_FRAMEWORK_QT_PAINT_SESSION_H_
