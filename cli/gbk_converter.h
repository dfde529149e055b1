// The text converter that the explanations (hj212_explanation.h) and --explain use on this
// system: glibc's iconv with CP936, which agrees with Windows code page 936 and is the conversion
// that -s with --encoding gbk uses.
#ifndef HJ212_CLI_GBK_CONVERTER_H_
#define HJ212_CLI_GBK_CONVERTER_H_

#include <iconv.h>

#include <string>
#include <string_view>

#include "hj212_explanation.h"

class GbkConverter final : public Hj212TextConverter {
 public:
  // A system without CP936 converts nothing: every call returns false.
  GbkConverter();
  ~GbkConverter();
  GbkConverter(const GbkConverter&) = delete;
  GbkConverter& operator=(const GbkConverter&) = delete;

  bool Utf8ToGbk(std::string_view text, std::string& out) override;
  bool GbkToUtf8(std::string_view text, std::string& out) override;

 private:
  iconv_t to_gbk_;
  iconv_t to_utf8_;
};

#endif  // HJ212_CLI_GBK_CONVERTER_H_
