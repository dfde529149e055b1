// What the page's text fields hold, as the bytes a data logger would send: in GBK (as a
// Simplified-Chinese Windows system has it) or UTF-8, every line break as CR LF (a text field
// gives LF alone, the desktop program's field CR LF), so that the page computes what the
// desktop program computes for the same text. A character the encoding lacks is named with its
// place, never replaced.
#ifndef HJ212_WEB_PAGE_TEXT_H_
#define HJ212_WEB_PAGE_TEXT_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "browser_gbk.h"

enum class PageEncoding { kGbk, kUtf8 };

// Where the first character stands that the encoding lacks, each counted from 1.
struct Unrepresentable {
  std::uint32_t code_point = 0;  // a lone surrogate's own value, which no encoding can write
  std::size_t position = 0;      // in characters of the whole text
  std::size_t line = 0;
  std::size_t column = 0;  // in characters of its line
};

// `text` is the field's text as the browser holds it, UTF-16 (web/page/text_units.js writes it
// into the module). Sets `bytes` and returns true, or sets `bad` and returns false.
bool PageTextBytes(std::u16string_view text, PageEncoding encoding, const BrowserGbkConverter& gbk,
                   std::string& bytes, Unrepresentable& bad);

#endif  // HJ212_WEB_PAGE_TEXT_H_
