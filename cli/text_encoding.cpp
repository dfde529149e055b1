#include "text_encoding.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <iconv.h>

#include "quoted.h"

namespace {

bool InRange(unsigned char b, unsigned lo, unsigned hi) { return b >= lo && b <= hi; }

// The length of the well-formed UTF-8 sequence at text[i], or 0 if there is none: no overlong
// forms, no surrogates, nothing above U+10FFFF.
std::size_t SequenceLength(std::string_view text, std::size_t i) {
  const auto at = [&](std::size_t k) {
    return i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0u;
  };
  const unsigned char lead = at(0);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned lo = 0x80, hi = 0xBF;  // the range of the second byte
  if (InRange(lead, 0xC2, 0xDF)) {
    length = 2;
  } else if (InRange(lead, 0xE0, 0xEF)) {
    length = 3;
    if (lead == 0xE0) lo = 0xA0;
    if (lead == 0xED) hi = 0x9F;
  } else if (InRange(lead, 0xF0, 0xF4)) {
    length = 4;
    if (lead == 0xF0) lo = 0x90;
    if (lead == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  if (!InRange(static_cast<unsigned char>(at(1)), lo, hi)) return 0;
  for (std::size_t k = 2; k < length; ++k) {
    if (!InRange(static_cast<unsigned char>(at(k)), 0x80, 0xBF)) return 0;
  }
  return length;
}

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
    const std::size_t length = SequenceLength(text, i);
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
      const std::string_view character = text.substr(at, SequenceLength(text, at));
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
