#include <algorithm>
#include <atomic>
#include <optional>
#include <string>
#include <thread>

#include "check_report.h"
#include "hj212/packet.h"
#include "hj212/packet_scanner.h"
#include "input_file.h"
#include "input_loop.h"
#include "messages.h"
#include "modes.h"
#include "hj212/parallel_check.h"

namespace {

// A file smaller than this is read faster on one thread than threads can be started and fed.
constexpr std::uint64_t kThreadsFrom = 64u << 20;
constexpr unsigned kDefaultMostThreads = 8;

// Each input fed to a scanner of its own chunk by chunk as it arrives; a regular file, with
// more than one thread, scanned in parallel (parallel_scan.h) with the same reports.
class CheckMode final : public InputMode {
 public:
  CheckMode(const Options& options, Console& console)
      : options_(options), console_(console), report_(options, console) {}

  void Begin(const std::string& name) override {
    report_.BeginFile(name);
    scanner_.emplace(report_);
  }
  void Take(const std::uint8_t* bytes, std::size_t size) override { scanner_->Feed(bytes, size); }
  bool ReadsWhole(const InputFile& input) const override {
    return !input.is_live() && Threads(input) > 1;
  }
  long ReadWhole(InputFile& input) override {
    scanner_.reset();  // the parallel scan finishes what it finds itself
    Hj212ParallelOptions how;
    how.threads = Threads(input);
    std::atomic<bool> interrupted{false};
    std::string error;
    const bool read = Hj212CheckInParallel(
        how,
        [&](std::uint64_t offset, std::uint8_t* buffer, std::size_t size, std::string& e) {
          const long got = input.ReadAt(offset, buffer, size, e);
          if (got != InputFile::kInterrupted) return got;
          interrupted = true;
          e = Translated("interrupted");
          return 0L;
        },
        report_, [&] { return console_.out.ok() && !interrupted; }, error);
    if (interrupted) return InputFile::kInterrupted;
    if (read) return 0;
    input.Fail(error);
    return InputFile::kFailed;
  }
  void End() override {
    if (scanner_) scanner_->Finish();
    report_.EndFile();
  }
  bool Conclude() override {
    if (!options_.status) {
      console_.err.text() += report_.Summary() + "\n";
      console_.err.Flush(true);
    }
    return report_.all_good();
  }

 private:
  unsigned Threads(const InputFile& input) const {
    if (options_.jobs != 0) return options_.jobs;
    if (input.size() <= kThreadsFrom) return 1;
    return std::clamp(std::thread::hardware_concurrency(), 1u, kDefaultMostThreads);
  }

  const Options& options_;
  Console& console_;
  CheckReport report_;
  std::optional<Hj212PacketScanner> scanner_;
};

}  // namespace

int RunCheck(const Options& options, Console& console) {
  CheckMode mode(options, console);
  // A live check ends when the line closes or at Ctrl+C, in both cases with its summary.
  StopReadingOnInterrupt();
  return RunOverInputs(options.files, mode, console);
}
