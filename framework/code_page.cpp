#include "code_page.h"

#include <algorithm>

#include "backend.h"
#include "utf16.h"

namespace {

// A piece of a pasted text, in characters: small enough that a search within it is quick,
// large enough that converting piece after piece costs little more than converting all. In
// a megabyte whose last character is the bad one, the search takes 6 to 13 ms on Qt
// (bench/code_page_bench) and 7 under Wine; a bisection over the whole text took 120 to
// 160 ms, and a conversion character by character (Wine) 20 to 40.
constexpr std::size_t kPiece = 4096;

bool Converts(const std::wstring& text, std::size_t begin, std::size_t end) {
  std::string bytes;
  return afx_backend::ToAnsi(text.substr(begin, end - begin), bytes);
}

// `index`, unless it falls between the halves of a surrogate pair: then the end of the
// character before, or if that is not beyond `floor`, the end of the pair.
std::size_t Boundary(const std::wstring& text, std::size_t index, std::size_t floor) {
  if (index == 0 || index >= text.size() || afx_utf16::CharacterLength(text, index - 1) != 2) {
    return index;
  }
  return index - 1 > floor ? index - 1 : index + 1;
}

// The ANSI code pages have no state: a part of a text converts or not whatever stands
// before it. The first piece that does not convert holds the first bad character, and
// within it, the shortest prefix that does not convert ends with it, which bisection finds.
// Pieces and prefixes end between characters, never inside a surrogate pair, whose halves
// would be bad characters of their own.
std::size_t FirstUnrepresentable(const std::wstring& text) {
  std::size_t begin = 0;
  std::size_t end = 0;
  do {  // the last piece needs no test: the text as a whole does not convert
    begin = end;
    end = Boundary(text, std::min(begin + kPiece, text.size()), begin);
  } while (end < text.size() && Converts(text, begin, end));
  std::size_t good = begin;  // text[begin, good) converts
  std::size_t bad = end;     // text[begin, bad) does not
  while (good + afx_utf16::CharacterLength(text, good) < bad) {
    const std::size_t middle = Boundary(text, good + (bad - good) / 2, good);
    (Converts(text, begin, middle) ? good : bad) = middle;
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
