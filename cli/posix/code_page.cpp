// Converting a text on a POSIX system: iconv. See code_page.h.
#include "code_page.h"

#include <cerrno>
#include <cstring>

#include <iconv.h>

#include "hj212/utf8.h"
#include "posix/cp936_private_use.h"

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

// The bytes of the character at text[at] if code page 936 has it where glibc's lacks it.
bool AppendPrivate(std::string_view text, std::size_t at, unsigned code_page, std::string& bytes,
                   std::size_t& length) {
  length = hj212::Utf8SequenceLength(text, at);
  if (code_page != kGbkCodePage || length == 0) return false;
  const auto private_bytes = Cp936PrivateBytes(hj212::Utf8CodePoint(text.substr(at, length)));
  if (!private_bytes) return false;
  if (*private_bytes > 0xFF) bytes += static_cast<char>(*private_bytes >> 8);
  bytes += static_cast<char>(*private_bytes & 0xFF);
  return true;
}

// The character of the two bytes at bytes[at] if code page 936 has it where glibc's lacks it.
bool AppendPrivateCharacter(std::string_view bytes, std::size_t at, unsigned code_page,
                            std::string& utf8) {
  if (code_page != kGbkCodePage || at + 1 >= bytes.size()) return false;
  const auto character = Cp936PrivateCharacter(static_cast<std::uint8_t>(bytes[at]),
                                               static_cast<std::uint8_t>(bytes[at + 1]));
  if (!character) return false;
  hj212::AppendUtf8(*character, utf8);
  return true;
}

}  // namespace

unsigned SystemCodePage() { return kUtf8CodePage; }

bool ToCodePage(std::string_view text, unsigned code_page, std::string& bytes,
                std::size_t& first_bad, std::string& reason) {
  // Without a suffix iconv stops at a character it cannot convert instead of writing a
  // substitute; code page 936's characters that glibc lacks are converted here.
  const std::string name = "CP" + std::to_string(code_page);
  const iconv_t converter = iconv_open(name.c_str(), "UTF-8");
  first_bad = std::string::npos;
  if (converter == kNoConverter) {
    reason = std::strerror(errno);
    return false;
  }
  bool ok = true;
  for (std::size_t done = 0; done < text.size();) {
    std::size_t consumed = 0;
    int failure = 0;
    const std::size_t result = Convert(converter, text.substr(done), bytes, failure, consumed);
    done += consumed;
    if (result != static_cast<std::size_t>(-1)) break;
    std::size_t length = 0;
    if (failure == EILSEQ && AppendPrivate(text, done, code_page, bytes, length)) {
      done += length;
      continue;
    }
    if (failure == EILSEQ) {
      first_bad = done;
    } else {
      reason = std::strerror(failure);
    }
    ok = false;
    break;
  }
  iconv_close(converter);
  return ok;
}

bool FromCodePage(std::string_view bytes, unsigned code_page, std::string& utf8) {
  const iconv_t converter = iconv_open("UTF-8", ("CP" + std::to_string(code_page)).c_str());
  if (converter == kNoConverter) return false;
  utf8.clear();
  bool ok = true;
  for (std::size_t done = 0; done < bytes.size();) {
    std::size_t consumed = 0;
    int failure = 0;
    const std::size_t result = Convert(converter, bytes.substr(done), utf8, failure, consumed);
    done += consumed;
    if (result != static_cast<std::size_t>(-1) && done == bytes.size()) break;
    ok = AppendPrivateCharacter(bytes, done, code_page, utf8);
    if (!ok) break;
    done += 2;
  }
  iconv_close(converter);
  return ok;
}
