#include "file_name.h"

#include <algorithm>

#include "hj212/hex_digits.h"
#include "input_file.h"

namespace {

// A control character written raw would move the cursor, change colours or ring the bell of
// the terminal that shows the line.
bool IsControl(char c) {
  const auto b = static_cast<unsigned char>(c);
  return b < 0x20 || b == 0x7F;
}

}  // namespace

// Where a backslash separates folders it is in nearly every name, and marking or doubling them
// all would make every Windows path unreadable: there it stands as it is, and only a control
// character, which no Windows file name holds but an argument can, gets the name escaped.
bool NameNeedsEscape(std::string_view name) {
  return std::any_of(name.begin(), name.end(), [](char c) {
    return IsControl(c) || (c == '\\' && !kBackslashSeparatesFolders);
  });
}

std::string EscapedName(std::string_view name) {
  std::string escaped;
  for (const char c : name) {
    if (c == '\\' && !kBackslashSeparatesFolders) {
      escaped += "\\\\";
    } else if (c == '\n') {
      escaped += "\\n";
    } else if (c == '\r') {
      escaped += "\\r";
    } else if (IsControl(c)) {
      const auto b = static_cast<unsigned char>(c);
      escaped += "\\x";
      escaped += hj212::kUpperHexDigits[b >> 4];
      escaped += hj212::kUpperHexDigits[b & 0xF];
    } else {
      escaped += c;
    }
  }
  return escaped;
}

std::string ShownName(std::string_view name) {
  return NameNeedsEscape(name) ? "\\" + EscapedName(name) : std::string(name);
}
