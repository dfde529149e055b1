// hj212crc: the HJ 212 check value for scripts, logs and live links.
#include "hj212crc.h"

#include "exit_status.h"
#include "help.h"
#include "messages.h"
#include "modes.h"
#include "options.h"
#include "output.h"

int Hj212crc(const std::vector<std::string>& arguments) {
  const ParsedOptions parsed = ParseOptions(arguments);
  Console console;
  if (!parsed.error.empty()) {
    console.Error(parsed.error + "\n" + Translated("Try 'hj212crc --help' for more information."));
    return kExitTrouble;
  }
  const Options& options = parsed.options;
  // A JSON record's reasons stay English, the same in every language, for the programs that
  // read them; what the libraries say anywhere else is in the user's.
  if (!options.json) Hj212SetTranslation(UsedLanguage());
  if (options.listening.listen) return RunListen(options, console);
  switch (options.mode) {
    case Mode::kHelp:
    case Mode::kVersion:
      console.out.text() = options.mode == Mode::kHelp ? HelpText() : VersionText();
      return console.WroteAll() ? kExitOk : kExitTrouble;
    case Mode::kCheck:
      return RunCheck(options, console);
    case Mode::kExplain:
      return RunExplain(options, console);
    case Mode::kFrame:
      return RunFrame(options, console);
    case Mode::kCompute:
      break;
  }
  return RunCompute(options, console);
}
