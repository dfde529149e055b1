#include "cstring.h"

#include <cstring>

#include "backend.h"

CString& CString::operator=(const char* text) {
  bytes_ = text;
  return *this;
}

CString& CString::operator=(std::string bytes) {
  bytes_ = std::move(bytes);
  return *this;
}

char* CString::GetBuffer(int min_length) {
  if (min_length > GetLength()) {
    bytes_.resize(static_cast<std::size_t>(min_length));
  }
  return bytes_.data();
}

void CString::ReleaseBuffer(int new_length) {
  const std::size_t length =
      new_length < 0 ? std::strlen(bytes_.c_str()) : static_cast<std::size_t>(new_length);
  bytes_.resize(length);
}

BOOL CStringW::LoadString(UINT id) {
  std::wstring text;
  if (!afx_backend::LoadStringResource(id, text)) {
    return FALSE;
  }
  text_ = std::move(text);
  return TRUE;
}
