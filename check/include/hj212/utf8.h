// Well-formed UTF-8, as the explanations and the programs built on the library read it: no
// overlong forms, no surrogates, nothing above U+10FFFF.
#ifndef HJ212_UTF8_H_
#define HJ212_UTF8_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace hj212 {

// The length of the well-formed UTF-8 sequence at text[i], or 0 if there is none.
constexpr std::size_t Utf8SequenceLength(std::string_view text, std::size_t i) {
  const auto at = [&](std::size_t k) {
    return i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0u;
  };
  const auto in = [](unsigned b, unsigned lo, unsigned hi) { return b >= lo && b <= hi; };
  const unsigned lead = at(0);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned lo = 0x80, hi = 0xBF;  // the range of the second byte
  if (in(lead, 0xC2, 0xDF)) {
    length = 2;
  } else if (in(lead, 0xE0, 0xEF)) {
    length = 3;
    if (lead == 0xE0) lo = 0xA0;
    if (lead == 0xED) hi = 0x9F;
  } else if (in(lead, 0xF0, 0xF4)) {
    length = 4;
    if (lead == 0xF0) lo = 0x90;
    if (lead == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  if (!in(at(1), lo, hi)) return 0;
  for (std::size_t k = 2; k < length; ++k) {
    if (!in(at(k), 0x80, 0xBF)) return 0;
  }
  return length;
}

// The number of characters of `text` if all of it is well-formed UTF-8, or 0 for text that is
// not (and for empty text).
constexpr std::size_t Utf8CharacterCount(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++count) {
    const std::size_t length = Utf8SequenceLength(text, i);
    if (length == 0) return 0;
    i += length;
  }
  return count;
}

// The character of a well-formed sequence (one that Utf8SequenceLength measured).
constexpr char32_t Utf8CodePoint(std::string_view sequence) {
  constexpr unsigned char kLeadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  char32_t value = static_cast<unsigned char>(sequence[0]) & kLeadMask[sequence.size()];
  for (std::size_t k = 1; k < sequence.size(); ++k) {
    value = value << 6 | (static_cast<unsigned char>(sequence[k]) & 0x3F);
  }
  return value;
}

// Writes `character` (a Unicode scalar value) as UTF-8 at `out`, which has room for four
// bytes, and returns the end of what it wrote.
inline char* WriteUtf8(char32_t character, char* out) {
  const auto put = [&out](char32_t bits) { *out++ = static_cast<char>(bits); };
  if (character < 0x80) {
    put(character);
  } else if (character < 0x800) {
    put(0xC0 | character >> 6);
    put(0x80 | (character & 0x3F));
  } else if (character < 0x10000) {
    put(0xE0 | character >> 12);
    put(0x80 | (character >> 6 & 0x3F));
    put(0x80 | (character & 0x3F));
  } else {
    put(0xF0 | character >> 18);
    put(0x80 | (character >> 12 & 0x3F));
    put(0x80 | (character >> 6 & 0x3F));
    put(0x80 | (character & 0x3F));
  }
  return out;
}

// Appends `character` (a Unicode scalar value) as UTF-8.
inline void AppendUtf8(char32_t character, std::string& out) {
  char bytes[4];
  out.append(bytes, WriteUtf8(character, bytes));
}

}  // namespace hj212

#endif  // HJ212_UTF8_H_
