#include "file_name.h"

namespace {

// On Windows a backslash separates folders (Z:\logs\a.log, \\.\COM10) and no name holds one
// of its own, so it is shown as it is; there only a line break needs an escape.
#ifdef _WIN32
constexpr bool kEscapeBackslash = false;
#else
constexpr bool kEscapeBackslash = true;
#endif

}  // namespace

bool NameNeedsEscape(std::string_view name) {
  return name.find_first_of(kEscapeBackslash ? "\\\n\r" : "\n\r") != std::string_view::npos;
}

std::string EscapedName(std::string_view name) {
  std::string escaped;
  for (const char c : name) {
    if (c == '\\' && kEscapeBackslash) {
      escaped += "\\\\";
    } else if (c == '\n') {
      escaped += "\\n";
    } else if (c == '\r') {
      escaped += "\\r";
    } else {
      escaped += c;
    }
  }
  return escaped;
}

std::string ShownName(std::string_view name) {
  return NameNeedsEscape(name) ? "\\" + EscapedName(name) : std::string(name);
}
