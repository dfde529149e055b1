// The system's ANSI code page, as data exchange uses it: the backend converts
// (afx_backend::ToAnsi), and when a text does not convert, this finds the character to name.
// Internal to the framework.
#ifndef HJ212_FRAMEWORK_CODE_PAGE_H_
#define HJ212_FRAMEWORK_CODE_PAGE_H_

#include <cstddef>
#include <string>

namespace afx_code_page {

// Converts all of `text`, or returns false, with `bytes` empty and `first_bad` the index in
// `text` of the first character (a surrogate pair counts as one) that the code page cannot
// represent.
bool ToAnsi(const std::wstring& text, std::string& bytes, std::size_t& first_bad);

}  // namespace afx_code_page

#endif  // HJ212_FRAMEWORK_CODE_PAGE_H_
