// The win32 backend: the system's ANSI code page (CP_ACP). See backend.h.
#include "backend.h"

#include "windows_api.h"

namespace {

// Converts `length` characters into `out` (or only measures, with out_size 0); sets `lossy`
// when a character has no exact equivalent. Windows would otherwise put '?' or a look-alike
// ("best fit") in its place without a word.
int Convert(const wchar_t* text, int length, char* out, int out_size, bool& lossy) {
  if (GetACP() == CP_UTF8) {
    // UTF-8 refuses WC_NO_BEST_FIT_CHARS and the used-default flag (ERROR_INVALID_PARAMETER);
    // only a lone surrogate cannot be represented, and WC_ERR_INVALID_CHARS finds it.
    const int n = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, length, out, out_size,
                                      nullptr, nullptr);
    lossy = n == 0;
    return n;
  }
  BOOL used_default = FALSE;
  const int n = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text, length, out, out_size,
                                    nullptr, &used_default);
  lossy = n == 0 || used_default != FALSE;
  return n;
}

}  // namespace

namespace afx_backend {

bool ToAnsi(const std::wstring& text, std::string& bytes) {
  bytes.clear();
  if (text.empty()) {
    return true;
  }
  const int length = static_cast<int>(text.size());
  bool lossy = false;
  const int size = Convert(text.data(), length, nullptr, 0, lossy);
  if (!lossy) {
    bytes.resize(static_cast<std::size_t>(size));
    Convert(text.data(), length, bytes.data(), size, lossy);
  }
  if (lossy) {
    bytes.clear();
  }
  return !lossy;
}

std::wstring FromAnsi(const std::string& bytes) {
  if (bytes.empty()) {
    return std::wstring();
  }
  const int length = static_cast<int>(bytes.size());
  const int size = MultiByteToWideChar(CP_ACP, 0, bytes.data(), length, nullptr, 0);
  std::wstring text(static_cast<std::size_t>(size > 0 ? size : 0), L'\0');
  MultiByteToWideChar(CP_ACP, 0, bytes.data(), length, text.data(), size);
  return text;
}

}  // namespace afx_backend
