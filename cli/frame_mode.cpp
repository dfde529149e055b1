#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "exit_status.h"
#include "hj212_packet.h"
#include "input_file.h"
#include "line_framer.h"
#include "modes.h"
#include "packet_messages.h"

namespace {

// Notes go to standard error, since standard output carries the packets. Returns whether a
// line could not be framed.
bool PrintNotes(LineFramer& framer, const std::string& name, Console& console) {
  bool failed = false;
  for (const LineFramer::Note& note : framer.TakeNotes()) {
    const std::string where = name + ":" + std::to_string(note.line) + ": ";
    if (note.framed) {
      console.Diagnostic(where + "warning: " + OverLimitReason(note.length));
    } else {
      console.Diagnostic(where + "line of " + std::to_string(note.length) +
                         " bytes is too long to frame (the length field holds at most " +
                         std::to_string(kHj212MaxDeclarableLength) + ")");
      failed = true;
    }
  }
  return failed;
}

}  // namespace

int RunFrame(const Options& options, Console& console) {
  const std::vector<std::string> files =
      options.files.empty() ? std::vector<std::string>{"-"} : options.files;
  const auto buffer = std::make_unique<ReadBuffer>();
  bool failed = false;
  bool trouble = false;
  for (const std::string& name : files) {
    InputFile input(name);
    if (!input.is_open()) {
      console.Error(name + ": " + input.error());
      trouble = true;
      continue;
    }
    LineFramer framer(console.out.text());
    for (;;) {
      const long got = input.Read(buffer->bytes, sizeof buffer->bytes);
      if (got < 0) {
        console.Error(name + ": " + input.error());
        trouble = true;
        break;
      }
      if (got == 0) {
        framer.Finish();
        break;
      }
      framer.Feed(buffer->bytes, static_cast<std::size_t>(got));
      failed = PrintNotes(framer, name, console) || failed;
      console.out.Flush(input.is_live());
    }
    failed = PrintNotes(framer, name, console) || failed;
    console.out.Flush(input.is_live());
  }
  console.out.Flush(true);
  if (!console.out.ok()) {
    console.Error("write error: " + console.out.error());
    return kExitTrouble;
  }
  if (trouble) return kExitTrouble;
  return failed ? kExitFailed : kExitOk;
}
