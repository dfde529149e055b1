#include <optional>
#include <string>

#include "check_report.h"
#include "hj212_packet.h"
#include "input_file.h"
#include "input_loop.h"
#include "modes.h"

namespace {

// Each input fed to a scanner of its own chunk by chunk as it arrives.
class CheckMode final : public InputMode {
 public:
  CheckMode(const Options& options, Console& console)
      : options_(options), console_(console), report_(options, console) {}

  void Begin(const std::string& name) override {
    report_.BeginFile(name);
    scanner_.emplace(report_);
  }
  void Take(const std::uint8_t* bytes, std::size_t size) override { scanner_->Feed(bytes, size); }
  void End() override {
    scanner_->Finish();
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
