// The text converter that the explanations (hj212/explanation.h) and --explain use: the
// platform's own conversion to and from code page 936 (code_page.h), the one that -s with
// --encoding gbk uses.
#ifndef HJ212_CLI_GBK_CONVERTER_H_
#define HJ212_CLI_GBK_CONVERTER_H_

#include <string>
#include <string_view>

#include "hj212/explanation.h"

class GbkConverter final : public Hj212TextConverter {
 public:
  // A system without code page 936 converts nothing: every call returns false.
  bool Utf8ToGbk(std::string_view text, std::string& out) override;
  bool GbkToUtf8(std::string_view text, std::string& out) override;
};

#endif  // HJ212_CLI_GBK_CONVERTER_H_
