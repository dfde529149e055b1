#include "message_language.h"

#include <string_view>

namespace {

// A name gettext would look up the zh_CN catalog for: zh_CN with a code set or modifier or not.
bool NamesSimplifiedChinese(std::string_view name) {
  constexpr std::string_view kChinese = "zh_CN";
  if (name.substr(0, kChinese.size()) != kChinese) return false;
  return name.size() == kChinese.size() || name[kChinese.size()] == '.' ||
         name[kChinese.size()] == '@';
}

const char* SetOrNull(const char* value) {
  return value != nullptr && *value != '\0' ? value : nullptr;
}

}  // namespace

bool WantsSimplifiedChinese(const char* (*variable)(const char* name), bool system_wants) {
  const char* locale = nullptr;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    locale = SetOrNull(variable(name));
    if (locale != nullptr) break;
  }
  const std::string_view locale_name = locale != nullptr ? locale : "";
  if (locale_name == "C" || locale_name == "POSIX") return false;
  if (const char* languages = SetOrNull(variable("LANGUAGE"))) {
    for (std::string_view list(languages); !list.empty();) {
      const std::size_t colon = list.find(':');
      const std::string_view entry = list.substr(0, colon);
      if (entry == "C") return false;
      if (NamesSimplifiedChinese(entry)) return true;
      list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
    }
    return false;
  }
  return locale != nullptr ? NamesSimplifiedChinese(locale_name) : system_wants;
}
