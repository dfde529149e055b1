// Converting a text on a POSIX system: iconv. See code_page.h.
#include "code_page.h"

#include <cerrno>
#include <cstring>

#include <iconv.h>

unsigned SystemCodePage() { return kUtf8CodePage; }

bool ToCodePage(std::string_view text, unsigned code_page, std::string& bytes,
                std::size_t& first_bad, std::string& reason) {
  // glibc's CP936 agrees with Windows code page 936 (0x80 is the euro sign); without a suffix
  // iconv stops at a character it cannot convert instead of writing a substitute.
  const std::string name = "CP" + std::to_string(code_page);
  const iconv_t converter = iconv_open(name.c_str(), "UTF-8");
  first_bad = std::string::npos;
  if (converter == reinterpret_cast<iconv_t>(-1)) {
    reason = std::strerror(errno);
    return false;
  }
  std::string out(text.size() * 2 + 4, '\0');  // no character grows beyond two bytes
  char* in = const_cast<char*>(text.data());
  std::size_t in_left = text.size();
  char* to = out.data();
  std::size_t out_left = out.size();
  const std::size_t result = iconv(converter, &in, &in_left, &to, &out_left);
  const int failure = errno;
  iconv_close(converter);
  if (result == static_cast<std::size_t>(-1)) {
    if (failure == EILSEQ) {
      first_bad = static_cast<std::size_t>(in - text.data());
    } else {
      reason = std::strerror(failure);
    }
    return false;
  }
  bytes.append(out.data(), out.size() - out_left);
  return true;
}
