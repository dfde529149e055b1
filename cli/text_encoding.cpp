#include "text_encoding.h"

#include <cstdio>

#include "code_page.h"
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

// The position of the character at `offset` in `text`, counting characters from 1.
std::size_t CharacterPosition(std::string_view text, std::size_t offset) {
  std::size_t position = 1;
  for (std::size_t i = 0; i < offset; i += SequenceLength(text, i)) ++position;
  return position;
}

std::string CodePageName(unsigned code_page) {
  const std::string number = "code page " + std::to_string(code_page);
  return code_page == kGbkCodePage ? "GBK (" + number + ")" : number;
}

std::string UnrepresentableError(std::string_view text, std::size_t at, unsigned code_page) {
  const std::string_view character = text.substr(at, SequenceLength(text, at));
  char code[16];
  std::snprintf(code, sizeof code, "U+%04lX", CodePoint(character));
  return "\"" + std::string(character) + "\" (" + code + ") at position " +
         std::to_string(CharacterPosition(text, at)) + " cannot be written in " +
         CodePageName(code_page);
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
  unsigned code_page = SystemCodePage();
  if (encoding == TextEncoding::kUtf8) code_page = kUtf8CodePage;
  if (encoding == TextEncoding::kCp936) code_page = kGbkCodePage;
  if (code_page == kUtf8CodePage) {
    bytes = std::string(text);
    return true;
  }
  std::string converted;
  std::size_t first_bad = 0;
  std::string reason;
  if (!ToCodePage(text, code_page, converted, first_bad, reason)) {
    error = first_bad == std::string::npos
                ? "conversion to " + CodePageName(code_page) + " failed: " + reason
                : UnrepresentableError(text, first_bad, code_page);
    return false;
  }
  bytes = std::move(converted);
  return true;
}
