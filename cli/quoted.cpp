#include "quoted.h"

#include "detail/hex_digits.h"

std::string Quoted(std::string_view bytes) {
  std::string text = "\"";
  for (const char c : bytes) {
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
      case '"':
        text += "\\\"";
        break;
      case '\\':
        text += "\\\\";
        break;
      default:
        if (b >= 0x20 && b < 0x7F) {
          text += c;
        } else {
          text += "\\x";
          text += hj212::detail::kUpperHexDigits[b >> 4];
          text += hj212::detail::kUpperHexDigits[b & 0xF];
        }
    }
  }
  return text + '"';
}
