// What --check makes of an input, run in the test's own process: the lines on standard output,
// the warnings on standard error, the verdict and the summary of one input named in.log.
#ifndef HJ212_TESTS_CLI_CHECKED_H_
#define HJ212_TESTS_CLI_CHECKED_H_

#include <cstdint>
#include <cstdio>
#include <string>

#include "check_report.h"
#include "hj212_packet.h"
#include "options.h"
#include "output.h"

// Standard output and standard error into temporary files, read back once written.
struct CapturedConsole {
  std::FILE* out_file = std::tmpfile();
  std::FILE* err_file = std::tmpfile();
  Console console{Output(fileno(out_file)), Output(fileno(err_file))};

  ~CapturedConsole() {
    std::fclose(out_file);
    std::fclose(err_file);
  }
  std::string Out() { return Written(console.out, out_file); }
  std::string Err() { return Written(console.err, err_file); }

  static std::string Written(Output& output, std::FILE* file) {
    output.Flush(true);
    std::rewind(file);
    std::string text;
    for (int c; (c = std::fgetc(file)) != EOF;) text += static_cast<char>(c);
    return text;
  }
};

struct Checked {
  std::string lines;     // standard output
  std::string warnings;  // standard error
  bool all_good;
  std::string summary;
};

inline Checked Check(const std::string& input, const Options& options) {
  CapturedConsole captured;
  CheckReport report(options, captured.console);
  report.BeginFile("in.log");
  Hj212PacketScanner scanner(report);
  scanner.Feed(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
  scanner.Finish();
  report.EndFile();
  return {captured.Out(), captured.Err(), report.all_good(), report.Summary()};
}

#endif  // HJ212_TESTS_CLI_CHECKED_H_
