// The catalog compiled into the exe (msgfmt's .mo, as a resource: hj212crc.rc), since Debian has
// no gettext for MinGW; the language is chosen as gettext would choose it (message_language.h),
// with the UI language where no variable is set.
#include <windows.h>

#include <cstdlib>
#include <optional>

#include "message_language.h"
#include "catalog.h"
#include "mo_catalog.h"
#include "windows/catalog_resource.h"

namespace {

std::optional<MoCatalog> catalog;

const char* Lookup(const char* english) {
  const char* translation = catalog->Find(english);
  return translation != nullptr ? translation : english;
}

const char* Variable(const char* name) { return std::getenv(name); }

bool UiLanguageIsSimplifiedChinese() {
  const LANGID language = GetUserDefaultUILanguage();
  return PRIMARYLANGID(language) == LANG_CHINESE &&
         (SUBLANGID(language) == SUBLANG_CHINESE_SIMPLIFIED ||
          SUBLANGID(language) == SUBLANG_CHINESE_SINGAPORE);
}

}  // namespace

Hj212Translation UserLanguage() {
  if (!WantsSimplifiedChinese(Variable, UiLanguageIsSimplifiedChinese())) return nullptr;
  const HRSRC found = FindResourceExW(nullptr, RT_RCDATA, MAKEINTRESOURCEW(IDR_CATALOG_ZH_CN),
                                      MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED));
  const HGLOBAL loaded = found != nullptr ? LoadResource(nullptr, found) : nullptr;
  const void* bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
  if (bytes == nullptr) return nullptr;
  catalog.emplace(
      std::string_view(static_cast<const char*>(bytes), SizeofResource(nullptr, found)));
  return catalog->empty() ? nullptr : Lookup;
}
