#include "paint_dc.h"

#include "backend.h"
#include "wnd.h"

BOOL CDC::DrawIcon(int x, int y, HICON hIcon) {
  return afx_backend::DrawIcon(m_hDC, x, y, hIcon) ? TRUE : FALSE;
}

CPaintDC::CPaintDC(CWnd* pWnd) : m_session(afx_backend::BeginPaint(pWnd->m_hWnd, &m_hDC)) {}

CPaintDC::~CPaintDC() { afx_backend::EndPaint(m_session); }
