#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "check_report.h"
#include "exit_status.h"
#include "hj212_packet.h"
#include "input_file.h"
#include "modes.h"

namespace {

// Feeds one input to the scanner chunk by chunk as it arrives; false if reading failed.
bool CheckInput(InputFile& input, CheckReport& report, ReadBuffer& buffer, Console& console) {
  Hj212PacketScanner scanner(report);
  for (;;) {
    const long got = input.Read(buffer.bytes, sizeof buffer.bytes);
    if (got < 0) return false;
    if (got == 0) break;
    scanner.Feed(buffer.bytes, static_cast<std::size_t>(got));
    console.out.Flush(input.is_live());
  }
  scanner.Finish();
  report.EndFile();
  return true;
}

}  // namespace

int RunCheck(const Options& options, Console& console) {
  const std::vector<std::string> files =
      options.files.empty() ? std::vector<std::string>{"-"} : options.files;
  CheckReport report(options, console.out.text());
  const auto buffer = std::make_unique<ReadBuffer>();
  bool trouble = false;
  for (const std::string& name : files) {
    InputFile input(name);
    report.BeginFile(name);
    if (!input.is_open() || !CheckInput(input, report, *buffer, console)) {
      // What was read is reported; an incomplete last packet is not, since the input did not end.
      console.Error(name + ": " + input.error());
      trouble = true;
    }
    console.out.Flush(input.is_live());
  }
  console.out.Flush(true);
  if (!console.out.ok()) {
    console.Error("write error: " + console.out.error());
    return kExitTrouble;
  }
  if (!options.status) {
    console.err.text() += report.Summary() + "\n";
    console.err.Flush(true);
  }
  if (trouble) return kExitTrouble;
  return report.all_good() ? kExitOk : kExitFailed;
}
