#include "code_page.h"

#include "backend.h"
#include "utf16.h"

namespace {

bool Converts(const std::wstring& text, std::size_t length) {
  std::string bytes;
  return afx_backend::ToAnsi(text.substr(0, length), bytes);
}

// The ANSI code pages have no state: a prefix of the text that does not convert holds the
// first bad character, and the shortest such prefix ends with it. Bisection finds it in a
// pasted megabyte with twenty conversions; the prefixes end between characters, never
// inside a surrogate pair, which would be a bad character of its own.
std::size_t FirstUnrepresentable(const std::wstring& text) {
  std::size_t good = 0;           // this prefix converts
  std::size_t bad = text.size();  // this one does not
  while (good + afx_utf16::CharacterLength(text, good) < bad) {
    std::size_t middle = good + (bad - good) / 2;
    if (afx_utf16::CharacterLength(text, middle - 1) == 2) {  // `middle` splits a pair
      middle = middle - 1 > good ? middle - 1 : middle + 1;
    }
    (Converts(text, middle) ? good : bad) = middle;
  }
  return good;
}

}  // namespace

namespace afx_code_page {

bool ToAnsi(const std::wstring& text, std::string& bytes, std::size_t& first_bad) {
  if (afx_backend::ToAnsi(text, bytes)) {
    return true;
  }
  bytes.clear();
  first_bad = FirstUnrepresentable(text);
  return false;
}

}  // namespace afx_code_page
