#include "text_encoding.h"

#include <cstdio>

#include "code_page.h"
#include "hj212/utf8.h"
#include "hj212/report/quoted.h"
#include "messages.h"

namespace {

namespace report = hj212::report;

using hj212::Utf8SequenceLength;

bool ValidUtf8(std::string_view text, std::string& error) {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = Utf8SequenceLength(text, i);
    if (length == 0) {
      error = TranslatedFormat(
          "the text is not valid UTF-8: byte {1} at position {2} (give such bytes with -x)",
          {report::Quoted(text.substr(i, 1)), std::to_string(i + 1)});
      return false;
    }
    i += length;
  }
  return true;
}

// The position of the character at `offset` in `text`, counting characters from 1.
std::size_t CharacterPosition(std::string_view text, std::size_t offset) {
  std::size_t position = 1;
  for (std::size_t i = 0; i < offset; i += Utf8SequenceLength(text, i)) ++position;
  return position;
}

std::string CodePageName(unsigned code_page) {
  const std::string number = TranslatedFormat("code page {1}", {std::to_string(code_page)});
  return code_page == kGbkCodePage ? "GBK (" + number + ")" : number;
}

std::string UnrepresentableError(std::string_view text, std::size_t at, unsigned code_page) {
  const std::string_view character = text.substr(at, Utf8SequenceLength(text, at));
  char code[16];
  std::snprintf(code, sizeof code, "U+%04lX",
                static_cast<unsigned long>(hj212::Utf8CodePoint(character)));
  return TranslatedFormat(
      "\"{1}\" ({2}) at position {3} cannot be written in {4}",
      {character, code, std::to_string(CharacterPosition(text, at)), CodePageName(code_page)});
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
    error = first_bad == std::string::npos ? TranslatedFormat("conversion to {1} failed: {2}",
                                                              {CodePageName(code_page), reason})
                                           : UnrepresentableError(text, first_bad, code_page);
    return false;
  }
  bytes = std::move(converted);
  return true;
}

TextEncoding PacketTextEncoding(TextEncoding encoding) {
  if (encoding != TextEncoding::kSystem) return encoding;
  return SystemCodePage() == kGbkCodePage ? TextEncoding::kCp936 : TextEncoding::kUtf8;
}
