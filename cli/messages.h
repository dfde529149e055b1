// hj212crc's own texts in the user's language (hj212/translation.h tells how texts are
// written), through the catalog that catalog.h finds.
#ifndef HJ212_CLI_MESSAGES_H_
#define HJ212_CLI_MESSAGES_H_

#include <initializer_list>
#include <string>
#include <string_view>

#include "hj212/translation.h"

// Installs `translation` for hj212crc's own texts (the libraries' texts are installed apart,
// since JSON records keep theirs in English).
void UseLanguage(Hj212Translation translation);
Hj212Translation UsedLanguage();

const char* Translated(const char* english);
std::string TranslatedFormat(const char* english, std::initializer_list<std::string_view> values);

#endif  // HJ212_CLI_MESSAGES_H_
