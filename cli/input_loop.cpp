#include "input_loop.h"

#include <memory>

#include "exit_status.h"
#include "file_name.h"
#include "input_file.h"

namespace {

// The one read loop: 0 at the end of the input, or InputFile::kFailed (the reason in
// input.error()) or kInterrupted. Output about a live input goes out with each chunk. Once a
// write has failed nobody reads what follows, so the loop stops there (0: the input was read as
// far as it was needed).
long ReadChunks(InputFile& input, InputMode& mode, ReadBuffer& buffer, Console& console) {
  while (console.out.ok()) {
    const long got = input.Read(buffer.bytes, sizeof buffer.bytes);
    if (got <= 0) return got;
    mode.Take(buffer.bytes, static_cast<std::size_t>(got));
    console.Flush(input.is_live());
  }
  return 0;
}

// One input from its opening to its end: 0, or InputFile::kFailed (reported) or kInterrupted.
// What was read of an input that did not end stays with the mode, but the mode hears no End.
long RunInput(const std::string& name, InputMode& mode, ReadBuffer& buffer, Console& console) {
  InputFile input(name);
  long result = InputFile::kFailed;
  if (input.is_open()) {
    mode.Begin(name);
    result =
        mode.ReadsWhole(input) ? mode.ReadWhole(input) : ReadChunks(input, mode, buffer, console);
    if (result == 0 && console.out.ok()) mode.End();
  }
  if (result == InputFile::kFailed) console.Error(ShownName(name) + ": " + input.error());
  // The next input may be live, and opening or reading it wait for a long time.
  console.Flush(true);
  return result;
}

}  // namespace

int RunOverInputs(const std::vector<std::string>& files, InputMode& mode, Console& console) {
  const std::vector<std::string> names = files.empty() ? std::vector<std::string>{"-"} : files;
  const auto buffer = std::make_unique<ReadBuffer>();
  bool trouble = false;
  for (std::size_t i = 0; i < names.size() && console.out.ok(); ++i) {
    const long result = RunInput(names[i], mode, *buffer, console);
    if (result == InputFile::kInterrupted) break;  // Ctrl+C: on to the closing step at once
    trouble = result == InputFile::kFailed || trouble;
  }
  return Close(trouble, mode, console);
}

int Close(bool trouble, InputMode& mode, Console& console) {
  if (!console.WroteAll()) return kExitTrouble;
  const bool good = mode.Conclude();
  console.err.Flush(true);
  if (trouble) return kExitTrouble;
  return good ? kExitOk : kExitFailed;
}
