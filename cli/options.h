// The command line of hj212crc, read into what each mode needs. Every combination that one
// mode would have to ignore is refused with a message instead.
#ifndef HJ212_CLI_OPTIONS_H_
#define HJ212_CLI_OPTIONS_H_

#include <string>
#include <vector>

#include "listen/listen_options.h"
#include "text_encoding.h"

enum class Mode { kCompute, kCheck, kExplain, kFrame, kHelp, kVersion };

// A value given on the command line instead of a file: -s TEXT or -x HEX, in the order given.
struct Literal {
  bool hex = false;
  std::string text;
};

struct Options {
  Mode mode = Mode::kCompute;
  std::vector<std::string> files;  // "-" is standard input; none means standard input
  std::vector<Literal> literals;
  TextEncoding encoding = TextEncoding::kSystem;  // of -s TEXT, and of the text --explain shows
  bool verbose = false;                           // --check: a line for each good packet too
  bool status = false;                            // --check: nothing printed, the exit status tells
  bool strict = false;  // --check: lower-case hex, text outside packets and long segments fail
  bool json = false;    // --check, --explain: one JSON object per line
  bool show_password = false;  // --check, --explain: PW values as they are, not ******
  unsigned jobs = 0;    // --check -j: threads for a regular file; 0 as many as there are cores,
                        // up to 8, for a file over 64 MiB and one otherwise
  Listening listening;  // --listen and what goes with it (listen/listen_options.h)
};

constexpr unsigned kMaxJobs = 64;

struct ParsedOptions {
  Options options;
  std::string error;  // empty when the command line is usable
};

ParsedOptions ParseOptions(const std::vector<std::string>& arguments);

#endif  // HJ212_CLI_OPTIONS_H_
