// The catalog of the user's language, found once at the start: on POSIX through gettext, which
// the locale's variables steer (posix/catalog.cpp); on Windows in the exe's resources, chosen by
// the UI language and the same variables (windows/catalog.cpp).
#ifndef HJ212_CLI_CATALOG_H_
#define HJ212_CLI_CATALOG_H_

#include "hj212/translation.h"

// The lookup of the user's language's catalog, or null for English. Call it once, first.
Hj212Translation UserLanguage();

#endif  // HJ212_CLI_CATALOG_H_
