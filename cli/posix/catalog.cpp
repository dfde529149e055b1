// gettext (the C library's) with the catalog installed for hj212crc, or the one TEXTDOMAINDIR
// names, as gettext's own shell tools read it: the tests' catalog in the build tree.
#include <libintl.h>

#include <clocale>
#include <cstdlib>

#include "catalog.h"
#include "message_language.h"

namespace {

constexpr char kDomain[] = "hj212crc";

const char* Lookup(const char* english) { return dgettext(kDomain, english); }

}  // namespace

Hj212Translation UserLanguage() {
  // Only the messages' category: the character type and number formats stay "C", which the
  // rest of the program was written for. gettext looks in this category, and finds no catalog
  // for a locale the system lacks.
  if (std::setlocale(LC_MESSAGES, "") == nullptr) return nullptr;
  const char* directory = std::getenv("TEXTDOMAINDIR");
  bindtextdomain(kDomain,
                 directory != nullptr && *directory != '\0' ? directory : HJ212_LOCALE_DIR);
  // The program's text is UTF-8 in every locale, a GB18030 one too; so are the C library's
  // error texts (strerror), which would otherwise come in the "C" character type's ASCII, each
  // Chinese character a '?'.
  bind_textdomain_codeset(kDomain, "UTF-8");
  bind_textdomain_codeset("libc", "UTF-8");
  // One who reads English gets the texts as written, without a lookup for each: --explain asks
  // for a dozen labels a packet, and each lookup reads the environment again.
  const auto variable = [](const char* name) -> const char* { return std::getenv(name); };
  if (!WantsSimplifiedChinese(variable, false)) return nullptr;
  return Lookup;
}
