#include "file_name.h"

#include "input_file.h"

// Where a backslash separates folders it is in nearly every name, and marking or doubling them
// all would make every Windows path unreadable: there it stands as it is, and only a line
// break, which no Windows file name holds but an argument can, gets the name escaped.
bool NameNeedsEscape(std::string_view name) {
  const char* const special = kBackslashSeparatesFolders ? "\n\r" : "\\\n\r";
  return name.find_first_of(special) != std::string_view::npos;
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
    } else {
      escaped += c;
    }
  }
  return escaped;
}

std::string ShownName(std::string_view name) {
  return NameNeedsEscape(name) ? "\\" + EscapedName(name) : std::string(name);
}
