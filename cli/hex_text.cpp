#include "hex_text.h"

#include "hj212/hex_digits.h"
#include "hj212/report/quoted.h"
#include "messages.h"

namespace {

int DigitValue(char c) { return hj212::HexDigitValue(static_cast<unsigned char>(c)); }

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

bool ParseHexText(std::string_view text, std::string& bytes, std::string& error) {
  std::string parsed;
  std::size_t i = 0;
  while (i < text.size()) {
    if (IsSpace(text[i])) {
      ++i;
      continue;
    }
    const std::size_t group = i;
    for (; i < text.size() && !IsSpace(text[i]); ++i) {
      if (DigitValue(text[i]) < 0) {
        error = TranslatedFormat("{1} at position {2} is not a hex digit",
                                 {hj212::report::Quoted(text.substr(i, 1)), std::to_string(i + 1)});
        return false;
      }
    }
    if ((i - group) % 2 != 0) {
      error = TranslatedFormat(
          "odd number of hex digits in {1} at position {2}",
          {hj212::report::Quoted(text.substr(group, i - group)), std::to_string(group + 1)});
      return false;
    }
    for (std::size_t d = group; d < i; d += 2) {
      parsed += static_cast<char>(DigitValue(text[d]) << 4 | DigitValue(text[d + 1]));
    }
  }
  bytes = std::move(parsed);
  return true;
}
