#include "gbk_converter.h"

#include "code_page.h"
#include "hj212/utf8.h"

bool GbkConverter::Utf8ToGbk(std::string_view text, std::string& out) {
  out.clear();
  if (text.empty()) return true;
  if (hj212::Utf8CharacterCount(text) == 0) return false;  // not UTF-8
  std::size_t first_bad = 0;
  std::string reason;
  return ToCodePage(text, kGbkCodePage, out, first_bad, reason);
}

bool GbkConverter::GbkToUtf8(std::string_view text, std::string& out) {
  return FromCodePage(text, kGbkCodePage, out);
}
