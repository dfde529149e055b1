#include "input_loop.h"

#include <memory>

#include "exit_status.h"
#include "file_name.h"
#include "input_file.h"

namespace {

// The one read loop: false if reading failed, with the reason in input.error(). Output about a
// live input goes out with each chunk. Once a write has failed nobody reads what follows, so
// the loop stops there (true: the input was read as far as it was needed).
bool ReadChunks(InputFile& input, InputMode& mode, ReadBuffer& buffer, Console& console) {
  while (console.out.ok()) {
    const long got = input.Read(buffer.bytes, sizeof buffer.bytes);
    if (got < 0) return false;
    if (got == 0) break;
    mode.Take(buffer.bytes, static_cast<std::size_t>(got));
    console.out.Flush(input.is_live());
  }
  return true;
}

// One input from its opening to its end; false (and reported) if it could not be read. What was
// read of it stays with the mode, but the mode hears no End, since the input did not end.
bool RunInput(const std::string& name, InputMode& mode, ReadBuffer& buffer, Console& console) {
  InputFile input(name);
  bool read = input.is_open();
  if (read) {
    mode.Begin(name);
    read =
        mode.ReadsWhole(input) ? mode.ReadWhole(input) : ReadChunks(input, mode, buffer, console);
    if (read && console.out.ok()) mode.End();
  }
  if (!read) console.Error(ShownName(name) + ": " + input.error());
  console.out.Flush(input.is_live());
  return read;
}

}  // namespace

int RunOverInputs(const std::vector<std::string>& files, InputMode& mode, Console& console) {
  const std::vector<std::string> names = files.empty() ? std::vector<std::string>{"-"} : files;
  const auto buffer = std::make_unique<ReadBuffer>();
  bool trouble = false;
  for (std::size_t i = 0; i < names.size() && console.out.ok(); ++i) {
    trouble = !RunInput(names[i], mode, *buffer, console) || trouble;
  }
  return Close(trouble, mode, console);
}

int Close(bool trouble, InputMode& mode, Console& console) {
  if (!console.WroteAll()) return kExitTrouble;
  const bool good = mode.Conclude();
  if (trouble) return kExitTrouble;
  return good ? kExitOk : kExitFailed;
}
