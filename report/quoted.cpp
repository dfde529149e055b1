#include "hj212/report/quoted.h"

#include "hj212/hex_digits.h"

namespace hj212::report {

void AppendEscaped(std::string& text, char c) {
  const auto b = static_cast<unsigned char>(c);
  switch (c) {
    case '\r':
      text += "\\r";
      break;
    case '\n':
      text += "\\n";
      break;
    case '\t':
      text += "\\t";
      break;
    case '\\':
      text += "\\\\";
      break;
    default:
      if (b >= 0x20 && b < 0x7F) {
        text += c;
      } else {
        text += "\\x";
        text += hj212::kUpperHexDigits[b >> 4];
        text += hj212::kUpperHexDigits[b & 0xF];
      }
  }
}

std::string Quoted(std::string_view bytes) {
  std::string text = "\"";
  for (const char c : bytes) {
    if (c == '"') {
      text += "\\\"";
    } else {
      AppendEscaped(text, c);
    }
  }
  return text + '"';
}

}  // namespace hj212::report
