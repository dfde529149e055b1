// What --check makes of an input, run in the test's own process: the lines on standard output,
// the warnings on standard error, the verdict and the summary of one input named in.log.
#ifndef HJ212_TESTS_CLI_CHECKED_H_
#define HJ212_TESTS_CLI_CHECKED_H_

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>

#include "check_report.h"
#include "hj212/packet.h"
#include "hj212/packet_scanner.h"
#include "options.h"
#include "output.h"

// A file of its own for one test, removed afterwards. std::tmpfile is no use here: the
// Windows runtime's picks the same names in processes that start together, so one of the
// parallel test processes gets no file.
class TemporaryFile {
 public:
  TemporaryFile() {
    std::random_device entropy;
    std::mt19937_64 bits(
        (std::uint64_t{entropy()} << 32) ^ entropy() ^
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    path_ =
        std::filesystem::temp_directory_path() / ("hj212-test-" + std::to_string(bits()) + ".txt");
    file_ = std::fopen(path_.string().c_str(), "w+b");
    if (file_ == nullptr) throw std::runtime_error("cannot create " + path_.string());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() {
    std::fclose(file_);
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
  }
  std::FILE* get() const { return file_; }

 private:
  std::filesystem::path path_;
  std::FILE* file_;
};

// Standard output and standard error into temporary files, read back once written.
struct CapturedConsole {
  TemporaryFile out_file;
  TemporaryFile err_file;
  Console console{fileno(out_file.get()), fileno(err_file.get())};

  std::string Out() { return Written(console.out, out_file.get()); }
  std::string Err() { return Written(console.err, err_file.get()); }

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
