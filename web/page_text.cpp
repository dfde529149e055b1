#include "page_text.h"

#include <wasm_simd128.h>

#include <algorithm>

#include "hj212/utf8.h"

namespace {

// The place of the character at `offset`, counted over the text before it.
Unrepresentable PlaceOf(std::string_view text, std::size_t offset, std::uint32_t code_point) {
  Unrepresentable bad;
  bad.code_point = code_point;
  bad.line = 1;
  bad.column = 1;
  bad.position = 1;
  for (std::size_t i = 0; i < offset;) {
    const bool line_end =
        text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'));
    i += std::max<std::size_t>(1, hj212::Utf8SequenceLength(text, i));
    ++bad.position;
    ++bad.column;
    if (line_end) {
      ++bad.line;
      bad.column = 1;
    }
  }
  return bad;
}

// Copies the bytes from the start that are ASCII other than CR and LF, the bytes both
// encodings keep as they are, and returns how many. Nearly all of a log's text is such bytes:
// sixteen at a time, each chunk stored before it is looked at, as `out` has room for the whole
// chunk (what is stored beyond the count is written over later). A byte at a time, and with a
// copy of its own after the search, these bytes took most of the conversion's time.
std::size_t CopyPlain(const unsigned char* in, std::size_t size, unsigned char* out) {
  const v128_t lf = wasm_i8x16_splat('\n');
  const v128_t cr = wasm_i8x16_splat('\r');
  std::size_t n = 0;
  for (; n + 16 <= size; n += 16) {
    const v128_t chunk = wasm_v128_load(in + n);
    wasm_v128_store(out + n, chunk);
    // The high bit marks a byte of a longer character, and the comparisons set it for CR, LF.
    const v128_t stops =
        wasm_v128_or(chunk, wasm_v128_or(wasm_i8x16_eq(chunk, lf), wasm_i8x16_eq(chunk, cr)));
    const unsigned mask = wasm_i8x16_bitmask(stops);
    if (mask != 0) return n + static_cast<std::size_t>(__builtin_ctz(mask));
  }
  for (; n < size && in[n] < 0x80 && in[n] != '\n' && in[n] != '\r'; ++n) out[n] = in[n];
  return n;
}

}  // namespace

bool PageTextBytes(std::string_view text, PageEncoding encoding, const BrowserGbkConverter& gbk,
                   std::string& bytes, Unrepresentable& bad) {
  // A line break grows by one byte at most, and no character takes more bytes in GBK than in
  // UTF-8: the output never runs ahead of twice the input read, so twice the text always has
  // room, also for CopyPlain's whole chunks, and the bytes are written without a check each.
  bytes.resize(2 * text.size());
  const auto* in = reinterpret_cast<const unsigned char*>(text.data());
  auto* out = reinterpret_cast<unsigned char*>(bytes.data());
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t plain = CopyPlain(in + i, text.size() - i, out);
    out += plain;
    i += plain;
    if (i == text.size()) break;
    if (in[i] == '\n' || in[i] == '\r') {
      *out++ = '\r';
      *out++ = '\n';
      i += in[i] == '\r' && i + 1 < text.size() && in[i + 1] == '\n' ? 2 : 1;
      continue;
    }
    const std::size_t length = hj212::Utf8SequenceLength(text, i);
    const std::uint32_t code_point =
        length == 0 ? 0xFFFD : hj212::Utf8CodePoint(text.substr(i, length));
    const std::uint16_t code = encoding == PageEncoding::kGbk ? gbk.Code(code_point) : 0;
    if (length == 0 || (encoding == PageEncoding::kGbk && code == 0)) {
      bytes.clear();
      bad = PlaceOf(text, i, code_point);
      return false;
    }
    if (encoding == PageEncoding::kUtf8) {
      for (std::size_t k = 0; k < length; ++k) *out++ = in[i + k];
    } else {
      if (code > 0xFF) *out++ = static_cast<unsigned char>(code >> 8);
      *out++ = static_cast<unsigned char>(code & 0xFF);
    }
    i += length;
  }
  bytes.resize(static_cast<std::size_t>(out - reinterpret_cast<unsigned char*>(bytes.data())));
  return true;
}
