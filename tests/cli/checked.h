// What --check makes of an input, run in the test's own process: the lines, the verdict and the
// summary of one input named in.log.
#ifndef HJ212_TESTS_CLI_CHECKED_H_
#define HJ212_TESTS_CLI_CHECKED_H_

#include <cstdint>
#include <string>

#include "check_report.h"
#include "hj212_packet.h"
#include "options.h"

struct Checked {
  std::string lines;
  bool all_good;
  std::string summary;
};

inline Checked Check(const std::string& input, const Options& options) {
  std::string out;
  CheckReport report(options, out);
  report.BeginFile("in.log");
  Hj212PacketScanner scanner(report);
  scanner.Feed(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
  scanner.Finish();
  report.EndFile();
  return {out, report.all_good(), report.Summary()};
}

#endif  // HJ212_TESTS_CLI_CHECKED_H_
