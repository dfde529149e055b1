// The entry point on Windows: wmain, so that file names and -s texts arrive as the system holds
// them, in UTF-16, whatever the code page; they go on in UTF-8.
#include <string>
#include <vector>

#include "catalog.h"
#include "exit_status.h"
#include "hj212crc.h"
#include "messages.h"
#include "output.h"
#include "windows/wide_text.h"

int wmain(int argc, wchar_t** argv) {
  UseLanguage(UserLanguage());
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) {
    std::string argument;
    if (!Utf8FromWide(argv[i], argument)) {
      Console console;
      console.Error(TranslatedFormat("argument {1} holds an unpaired surrogate (no character)",
                                     {std::to_string(i)}));
      return kExitTrouble;
    }
    arguments.push_back(std::move(argument));
  }
  return Hj212crc(arguments);
}
