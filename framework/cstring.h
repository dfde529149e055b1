// The framework's strings.
//
// CString is the dialogs' text field: a counted, NUL-terminated string of bytes in the
// system's ANSI code page, as the data exchange delivers a control's text. ASCII characters
// take one byte, other characters the bytes of their code-page encoding. It never converts.
//
// CStringW is a text of the user interface (a menu entry, a message), held as wide characters
// so that it shows the same on every code page.
#ifndef HJ212_FRAMEWORK_CSTRING_H_
#define HJ212_FRAMEWORK_CSTRING_H_

#include <string>

#include "win_types.h"

class CString {
 public:
  CString() = default;
  CString(const char* text) : bytes_(text) {}  // NOLINT: converts like the framework's own

  int GetLength() const { return static_cast<int>(bytes_.size()); }
  bool IsEmpty() const { return bytes_.empty(); }
  void Empty() { bytes_.clear(); }
  operator const char*() const { return bytes_.c_str(); }  // NOLINT
  const std::string& Bytes() const { return bytes_; }
  CString& operator=(const char* text);
  CString& operator=(std::string bytes);

  // The writable buffer, NUL-terminated, at least `min_length` bytes before the NUL. After
  // writing, ReleaseBuffer(-1) takes the length up to the first NUL, otherwise `new_length`.
  char* GetBuffer(int min_length = 0);
  void ReleaseBuffer(int new_length = -1);

 private:
  std::string bytes_;
};

class CStringW {
 public:
  CStringW() = default;
  CStringW(const wchar_t* text) : text_(text) {}           // NOLINT
  CStringW(std::wstring text) : text_(std::move(text)) {}  // NOLINT

  // Loads string `id` of the program's string table; FALSE if there is none.
  BOOL LoadString(UINT id);
  bool IsEmpty() const { return text_.empty(); }
  operator const wchar_t*() const { return text_.c_str(); }  // NOLINT
  const std::wstring& Text() const { return text_; }

 private:
  std::wstring text_;
};

#endif  // HJ212_FRAMEWORK_CSTRING_H_
