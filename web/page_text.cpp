#include "page_text.h"

#include <wasm_simd128.h>

#include "hj212/utf8.h"

namespace {

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// The character at text[i] and the units it takes: a pair of surrogates is one character, a
// lone surrogate stands for itself.
std::uint32_t CharacterAt(std::u16string_view text, std::size_t i, std::size_t& units) {
  units = 1;
  if (!IsHighSurrogate(text[i]) || i + 1 == text.size() || !IsLowSurrogate(text[i + 1])) {
    return text[i];
  }
  units = 2;
  return 0x10000 + ((static_cast<std::uint32_t>(text[i]) - 0xD800) << 10) + (text[i + 1] - 0xDC00);
}

// The place of the character at `offset`, counted over the text before it.
Unrepresentable PlaceOf(std::u16string_view text, std::size_t offset, std::uint32_t code_point) {
  Unrepresentable bad;
  bad.code_point = code_point;
  bad.line = 1;
  bad.column = 1;
  bad.position = 1;
  for (std::size_t i = 0, units = 1; i < offset; i += units) {
    const bool line_end =
        text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'));
    CharacterAt(text, i, units);
    ++bad.position;
    ++bad.column;
    if (line_end) {
      ++bad.line;
      bad.column = 1;
    }
  }
  return bad;
}

// Writes the units from the start that are ASCII other than CR and LF, the characters both
// encodings write as one byte of the same value, and returns how many. Nearly all of a log's
// text is such characters: sixteen at a time, each chunk narrowed to bytes and stored before it
// is looked at, as `out` has room for the whole chunk (what is stored beyond the count is
// written over later).
std::size_t CopyPlain(const char16_t* in, std::size_t size, unsigned char* out) {
  const v128_t byte_max = wasm_i16x8_splat(0xFF);
  const v128_t lf = wasm_i8x16_splat('\n');
  const v128_t cr = wasm_i8x16_splat('\r');
  std::size_t n = 0;
  for (; n + 16 <= size; n += 16) {
    // Clamped to 0xFF first: the narrowing reads the units as signed, and would make a unit
    // from U+8000 up a zero byte.
    const v128_t low = wasm_u16x8_min(wasm_v128_load(in + n), byte_max);
    const v128_t high = wasm_u16x8_min(wasm_v128_load(in + n + 8), byte_max);
    const v128_t chunk = wasm_u8x16_narrow_i16x8(low, high);
    wasm_v128_store(out + n, chunk);
    // The high bit marks a unit above ASCII, and the comparisons set it for CR and LF.
    const v128_t stops =
        wasm_v128_or(chunk, wasm_v128_or(wasm_i8x16_eq(chunk, lf), wasm_i8x16_eq(chunk, cr)));
    const unsigned mask = wasm_i8x16_bitmask(stops);
    if (mask != 0) return n + static_cast<std::size_t>(__builtin_ctz(mask));
  }
  for (; n < size && in[n] < 0x80 && in[n] != '\n' && in[n] != '\r'; ++n) {
    out[n] = static_cast<unsigned char>(in[n]);
  }
  return n;
}

}  // namespace

bool PageTextBytes(std::u16string_view text, PageEncoding encoding, const BrowserGbkConverter& gbk,
                   std::string& bytes, Unrepresentable& bad) {
  // No unit takes more than three bytes (a line break two, a character of the Basic
  // Multilingual Plane three in UTF-8, a pair four), so three times the text always has room,
  // also for CopyPlain's whole chunks, and the bytes are written without a check each.
  bytes.resize(3 * text.size());
  auto* out = reinterpret_cast<unsigned char*>(bytes.data());
  const auto put = [&out](std::uint32_t byte) { *out++ = static_cast<unsigned char>(byte); };
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t plain = CopyPlain(text.data() + i, text.size() - i, out);
    out += plain;
    i += plain;
    if (i == text.size()) break;
    if (text[i] == '\n' || text[i] == '\r') {
      put('\r');
      put('\n');
      i += text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
      continue;
    }
    std::size_t units = 1;
    const std::uint32_t character = CharacterAt(text, i, units);
    const bool lone_surrogate = character >= 0xD800 && character <= 0xDFFF;
    const std::uint16_t code = encoding == PageEncoding::kGbk ? gbk.Code(character) : 0;
    if (lone_surrogate || (encoding == PageEncoding::kGbk && code == 0)) {
      bytes.clear();
      bad = PlaceOf(text, i, character);
      return false;
    }
    if (encoding == PageEncoding::kGbk) {
      if (code > 0xFF) put(code >> 8);
      put(code & 0xFF);
    } else {
      out = reinterpret_cast<unsigned char*>(
          hj212::WriteUtf8(character, reinterpret_cast<char*>(out)));
    }
    i += units;
  }
  bytes.resize(static_cast<std::size_t>(out - reinterpret_cast<unsigned char*>(bytes.data())));
  return true;
}
