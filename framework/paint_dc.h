// Device contexts: CPaintDC opens painting of a window for its lifetime.
#ifndef HJ212_FRAMEWORK_PAINT_DC_H_
#define HJ212_FRAMEWORK_PAINT_DC_H_

#include "win_types.h"

class CWnd;

namespace afx_backend {
struct PaintSession;
}

class CDC {
 public:
  HDC m_hDC = nullptr;
  HDC GetSafeHdc() const { return m_hDC; }
  BOOL DrawIcon(int x, int y, HICON hIcon);
};

class CPaintDC : public CDC {
 public:
  explicit CPaintDC(CWnd* pWnd);
  ~CPaintDC();
  CPaintDC(const CPaintDC&) = delete;
  CPaintDC& operator=(const CPaintDC&) = delete;

 private:
  afx_backend::PaintSession* m_session;
};

#endif  // HJ212_FRAMEWORK_PAINT_DC_H_
