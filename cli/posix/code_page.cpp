// Converting a text on a POSIX system: iconv. See code_page.h.
#include "code_page.h"

#include <cerrno>
#include <cstring>

#include <iconv.h>

namespace {

// Appends `text` converted by `converter` to `out`; the iconv result and errno as iconv left them.
std::size_t Convert(iconv_t converter, std::string_view text, std::string& out, int& failure,
                    std::size_t& consumed) {
  std::string converted(text.size() * 3 + 4, '\0');  // a byte of code page 936 (0x80, the euro
                                                     // sign) is three of UTF-8, nothing more
  char* in = const_cast<char*>(text.data());
  std::size_t in_left = text.size();
  char* to = converted.data();
  std::size_t out_left = converted.size();
  const std::size_t result = iconv(converter, &in, &in_left, &to, &out_left);
  failure = errno;
  consumed = static_cast<std::size_t>(in - text.data());
  out.append(converted.data(), converted.size() - out_left);
  return result;
}

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

}  // namespace

unsigned SystemCodePage() { return kUtf8CodePage; }

bool ToCodePage(std::string_view text, unsigned code_page, std::string& bytes,
                std::size_t& first_bad, std::string& reason) {
  // glibc's CP936 agrees with Windows code page 936 (0x80 is the euro sign); without a suffix
  // iconv stops at a character it cannot convert instead of writing a substitute.
  const std::string name = "CP" + std::to_string(code_page);
  const iconv_t converter = iconv_open(name.c_str(), "UTF-8");
  first_bad = std::string::npos;
  if (converter == kNoConverter) {
    reason = std::strerror(errno);
    return false;
  }
  std::size_t consumed = 0;
  int failure = 0;
  const std::size_t result = Convert(converter, text, bytes, failure, consumed);
  iconv_close(converter);
  if (result == static_cast<std::size_t>(-1)) {
    if (failure == EILSEQ) {
      first_bad = consumed;
    } else {
      reason = std::strerror(failure);
    }
    return false;
  }
  return true;
}

bool FromCodePage(std::string_view bytes, unsigned code_page, std::string& utf8) {
  const iconv_t converter = iconv_open("UTF-8", ("CP" + std::to_string(code_page)).c_str());
  if (converter == kNoConverter) return false;
  std::size_t consumed = 0;
  int failure = 0;
  utf8.clear();
  const std::size_t result = Convert(converter, bytes, utf8, failure, consumed);
  iconv_close(converter);
  return result != static_cast<std::size_t>(-1) && consumed == bytes.size();
}
