// The win32 backend: painting. See backend.h.
#include "backend.h"

#include "windows_api.h"

namespace afx_backend {

struct PaintSession {
  HWND window;
  PAINTSTRUCT paint;
};

PaintSession* BeginPaint(HWND window, HDC* dc) {
  auto* session = new PaintSession{window, {}};
  *dc = ::BeginPaint(window, &session->paint);
  return session;
}

void EndPaint(PaintSession* session) {
  ::EndPaint(session->window, &session->paint);
  delete session;
}

bool DrawIcon(HDC dc, int x, int y, HICON icon) { return ::DrawIcon(dc, x, y, icon) != FALSE; }

}  // namespace afx_backend
