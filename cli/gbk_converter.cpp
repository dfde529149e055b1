#include "gbk_converter.h"

namespace {

const iconv_t kNone = reinterpret_cast<iconv_t>(-1);

// Without a suffix to the target's name, iconv stops at a character it cannot convert instead
// of writing a substitute, and at an invalid sequence.
bool Convert(iconv_t converter, std::string_view text, std::string& out) {
  if (converter == kNone) return false;
  iconv(converter, nullptr, nullptr, nullptr, nullptr);  // a fresh start after a failure
  out.resize(text.size() * 3 + 4);  // a byte of GBK (0x80, the euro sign) is three of UTF-8
  char* in = const_cast<char*>(text.data());
  std::size_t in_left = text.size();
  char* to = out.data();
  std::size_t out_left = out.size();
  const std::size_t result = iconv(converter, &in, &in_left, &to, &out_left);
  if (result == static_cast<std::size_t>(-1) || in_left != 0) return false;
  out.resize(out.size() - out_left);
  return true;
}

}  // namespace

GbkConverter::GbkConverter()
    : to_gbk_(iconv_open("CP936", "UTF-8")), to_utf8_(iconv_open("UTF-8", "CP936")) {}

GbkConverter::~GbkConverter() {
  if (to_gbk_ != kNone) iconv_close(to_gbk_);
  if (to_utf8_ != kNone) iconv_close(to_utf8_);
}

bool GbkConverter::Utf8ToGbk(std::string_view text, std::string& out) {
  return Convert(to_gbk_, text, out);
}

bool GbkConverter::GbkToUtf8(std::string_view text, std::string& out) {
  return Convert(to_utf8_, text, out);
}
