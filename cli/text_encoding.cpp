#include "text_encoding.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <iconv.h>

#include "detail/utf8.h"
#include "quoted.h"

namespace {

using hj212::detail::Utf8SequenceLength;

unsigned long CodePoint(std::string_view sequence) {
  static constexpr unsigned char kLeadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  unsigned long value = static_cast<unsigned char>(sequence[0]) & kLeadMask[sequence.size()];
  for (std::size_t k = 1; k < sequence.size(); ++k) {
    value = value << 6 | (static_cast<unsigned char>(sequence[k]) & 0x3F);
  }
  return value;
}

bool ValidUtf8(std::string_view text, std::string& error) {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = Utf8SequenceLength(text, i);
    if (length == 0) {
      error = "the text is not valid UTF-8: byte " + Quoted(text.substr(i, 1)) + " at position " +
              std::to_string(i + 1) + " (give such bytes with -x)";
      return false;
    }
    i += length;
  }
  return true;
}

bool ToCp936(std::string_view text, std::string& bytes, std::string& error) {
  // glibc's CP936 agrees with Windows code page 936 (0x80 is the euro sign); without a suffix
  // iconv stops at a character it cannot convert instead of writing a substitute.
  const iconv_t converter = iconv_open("CP936", "UTF-8");
  if (converter == reinterpret_cast<iconv_t>(-1)) {
    error =
        std::string("no conversion to GBK (code page 936) on this system: ") + std::strerror(errno);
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
      const auto at = static_cast<std::size_t>(in - text.data());
      const std::string_view character = text.substr(at, Utf8SequenceLength(text, at));
      char code[16];
      std::snprintf(code, sizeof code, "U+%04lX", CodePoint(character));
      error = "\"" + std::string(character) + "\" (" + code +
              ") cannot be written in GBK (code page 936)";
    } else {
      error = std::string("conversion to GBK failed: ") + std::strerror(failure);
    }
    return false;
  }
  out.resize(out.size() - out_left);
  bytes = std::move(out);
  return true;
}

}  // namespace

std::optional<TextEncoding> TextEncodingNamed(std::string_view name) {
  std::string lower(name);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  if (lower == "utf-8") return TextEncoding::kUtf8;
  if (lower == "gbk" || lower == "cp936") return TextEncoding::kCp936;
  return std::nullopt;
}

bool EncodeText(std::string_view text, TextEncoding encoding, std::string& bytes,
                std::string& error) {
  if (!ValidUtf8(text, error)) return false;
  if (encoding == TextEncoding::kCp936) return ToCp936(text, bytes, error);
  bytes = std::string(text);
  return true;
}
