#include "input_loop.h"

#include <memory>

#include "exit_status.h"
#include "input_file.h"

namespace {

// The one read loop: 0 at the end of the input, or InputFile::kFailed (the reason in
// input.error()) or kInterrupted. Output about a live input goes out with each chunk.
long ReadChunks(InputFile& input, InputMode& mode, ReadBuffer& buffer, Console& console) {
  for (;;) {
    const long got = input.Read(buffer.bytes, sizeof buffer.bytes);
    if (got <= 0) return got;
    mode.Take(buffer.bytes, static_cast<std::size_t>(got));
    console.out.Flush(input.is_live());
  }
}

// One input from its opening to its end: 0, or InputFile::kFailed (reported) or kInterrupted.
// What was read of an input that did not end stays with the mode, but the mode hears no End.
long RunInput(const std::string& name, InputMode& mode, ReadBuffer& buffer, Console& console) {
  InputFile input(name);
  long result = InputFile::kFailed;
  if (input.is_open()) {
    mode.Begin(name);
    result = ReadChunks(input, mode, buffer, console);
    if (result == 0) mode.End();
  }
  if (result == InputFile::kFailed) console.Error(name + ": " + input.error());
  console.out.Flush(input.is_live());
  return result;
}

}  // namespace

int RunOverInputs(const std::vector<std::string>& files, InputMode& mode, Console& console) {
  const std::vector<std::string> names = files.empty() ? std::vector<std::string>{"-"} : files;
  const auto buffer = std::make_unique<ReadBuffer>();
  bool trouble = false;
  for (const std::string& name : names) {
    const long result = RunInput(name, mode, *buffer, console);
    if (result == InputFile::kInterrupted) break;  // Ctrl+C: on to the closing step at once
    trouble = result == InputFile::kFailed || trouble;
  }
  return Close(trouble, mode, console);
}

int Close(bool trouble, InputMode& mode, Console& console) {
  console.out.Flush(true);
  if (!console.out.ok()) {
    console.Error("write error: " + console.out.error());
    return kExitTrouble;
  }
  const bool good = mode.Conclude();
  if (trouble) return kExitTrouble;
  return good ? kExitOk : kExitFailed;
}
