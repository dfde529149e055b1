#include "page_text.h"

#include <wasm_simd128.h>

#include <cstring>

#include "hj212/utf8.h"
#include "utf16.h"

namespace {

using afx_utf16::IsPairAt;

// The place of the character at `offset`, counted over the text before it.
Unrepresentable PlaceOf(std::u16string_view text, std::size_t offset, std::uint32_t code_point) {
  Unrepresentable bad;
  bad.code_point = code_point;
  bad.line = 1;
  bad.column = 1;
  bad.position = 1;
  for (std::size_t i = 0; i < offset; ++i) {
    const bool line_end =
        text[i] == u'\n' || (text[i] == u'\r' && (i + 1 == text.size() || text[i + 1] != u'\n'));
    if (IsPairAt(text.data(), text.size(), i)) ++i;
    ++bad.position;
    ++bad.column;
    if (line_end) {
      ++bad.line;
      bad.column = 1;
    }
  }
  return bad;
}

// Copies the units from the start that are ASCII other than CR and LF, the characters both
// encodings write as one byte of the same value, and returns how many. Nearly all of a log's
// text is such characters: eight at a time, each chunk narrowed to bytes and stored before it is
// looked at, as `out` has room for the whole chunk (what is stored beyond the count is written
// over later).
std::size_t CopyPlain(const char16_t* in, std::size_t size, unsigned char* out) {
  const v128_t lf = wasm_i16x8_splat(u'\n');
  const v128_t cr = wasm_i16x8_splat(u'\r');
  const v128_t ascii_end = wasm_i16x8_splat(0x7F);
  std::size_t n = 0;
  for (; n + 8 <= size; n += 8) {
    const v128_t chunk = wasm_v128_load(in + n);
    wasm_v128_store64_lane(out + n, wasm_u8x16_narrow_i16x8(chunk, chunk), 0);
    const v128_t stops =
        wasm_v128_or(wasm_u16x8_gt(chunk, ascii_end),
                     wasm_v128_or(wasm_i16x8_eq(chunk, lf), wasm_i16x8_eq(chunk, cr)));
    const unsigned mask = wasm_i16x8_bitmask(stops);
    if (mask != 0) return n + static_cast<std::size_t>(__builtin_ctz(mask));
  }
  for (; n < size && in[n] < 0x80 && in[n] != u'\n' && in[n] != u'\r'; ++n) {
    out[n] = static_cast<unsigned char>(in[n]);
  }
  return n;
}

}  // namespace

bool PageTextBytes(std::u16string_view text, PageEncoding encoding, const BrowserGbkConverter& gbk,
                   std::string& bytes, Unrepresentable& bad) {
  // A unit becomes at most three bytes (a surrogate pair four, a line break two), so three
  // times the text always has room, also for CopyPlain's whole chunks, and the bytes are
  // written without a check each.
  bytes.resize(3 * text.size() + 8);
  const char16_t* in = text.data();
  auto* out = reinterpret_cast<unsigned char*>(bytes.data());
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t plain = CopyPlain(in + i, text.size() - i, out);
    out += plain;
    i += plain;
    if (i == text.size()) break;
    if (in[i] == u'\n' || in[i] == u'\r') {
      *out++ = '\r';
      *out++ = '\n';
      i += in[i] == u'\r' && i + 1 < text.size() && in[i + 1] == u'\n' ? 2 : 1;
      continue;
    }
    const bool pair = IsPairAt(in, text.size(), i);
    const char32_t code_point = pair ? afx_utf16::CodePoint(in[i], in[i + 1]) : in[i];
    const bool lone =
        !pair && (afx_utf16::IsHighSurrogate(code_point) || afx_utf16::IsLowSurrogate(code_point));
    const std::uint16_t code = encoding == PageEncoding::kGbk ? gbk.Code(code_point) : 0;
    if (lone || (encoding == PageEncoding::kGbk && code == 0)) {
      bytes.clear();
      bad = PlaceOf(text, i, code_point);
      return false;
    }
    if (encoding == PageEncoding::kUtf8) {
      std::string character;  // short enough to need no allocation
      hj212::AppendUtf8(code_point, character);
      std::memcpy(out, character.data(), character.size());
      out += character.size();
    } else {
      if (code > 0xFF) *out++ = static_cast<unsigned char>(code >> 8);
      *out++ = static_cast<unsigned char>(code & 0xFF);
    }
    i += pair ? 2 : 1;
  }
  bytes.resize(static_cast<std::size_t>(out - reinterpret_cast<unsigned char*>(bytes.data())));
  return true;
}
