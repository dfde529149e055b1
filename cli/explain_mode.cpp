#include <optional>
#include <string>

#include "file_name.h"
#include "gbk_converter.h"
#include "hj212/packet.h"
#include "hj212/packet_scanner.h"
#include "hj212/translation.h"
#include "input_loop.h"
#include "hj212/report/json_lines.h"
#include "modes.h"
#include "view_options.h"
#include "hj212/report/packet_block.h"
#include "hj212/report/packet_view.h"
#include "hj212/report/password_mask.h"

namespace {

namespace report = hj212::report;

// Each input scanned as --check scans it, every packet written out whole: as a block of text
// (packet_block.h) or as a JSON object.
class ExplainMode final : public InputMode, public Hj212PacketSink {
 public:
  ExplainMode(const Options& options, Console& console)
      : options_(options), view_options_(PacketViewOptions(options)), console_(console) {}

  void Begin(const std::string& name) override {
    name_ = name;
    shown_name_ = ShownName(name);
    file_packets_ = 0;
    passwords_.Reset();
    scanner_.emplace(*this);
  }
  void Take(const std::uint8_t* bytes, std::size_t size) override { scanner_->Feed(bytes, size); }
  void End() override {
    scanner_->Finish();
    if (file_packets_ > 0) return;
    all_good_ = false;
    report::ReportEntry entry;
    entry.verdict.status = report::Status::kFailed;
    entry.verdict.reason = Hj212Text("no packets found");
    entry.verdict.fault = "no-packets";
    if (options_.json) {
      report::AppendCheckJson(name_, entry, console_.out.text());
    } else {
      console_.out.text() += shown_name_ + ": " + entry.verdict.reason + "\n";
    }
    console_.out.Flush(false);
  }
  bool Conclude() override { return all_good_; }

  void OnPacket(const Hj212Packet& packet) override {
    ++file_packets_;
    const report::PacketView view =
        report::ViewPacket(packet, view_options_, converter_, passwords_.StartsInPassword(packet));
    if (view.verdict.status == report::Status::kFailed) all_good_ = false;
    report::ReportEntry entry{view.verdict, packet.start.line(), &packet};
    if (options_.json) {
      report::AppendExplainJson(name_, entry, view, console_.out.text());
    } else {
      report::AppendPacketBlock(shown_name_ + ':' + std::to_string(entry.line), view,
                                console_.out.text());
    }
    // A block is several times its packet: out it goes, so that memory stays flat.
    console_.out.Flush(false);
  }
  void OnTextOutside(const Hj212Place&) override { passwords_.Reset(); }

 private:
  const Options& options_;
  const report::ViewOptions view_options_;
  Console& console_;
  GbkConverter converter_;
  report::PasswordCarry passwords_;
  std::string name_;        // as it was given, for JSON (json_lines.h)
  std::string shown_name_;  // as the blocks show it (file_name.h)
  std::uint64_t file_packets_ = 0;
  bool all_good_ = true;
  std::optional<Hj212PacketScanner> scanner_;
};

}  // namespace

int RunExplain(const Options& options, Console& console) {
  ExplainMode mode(options, console);
  return RunOverInputs(options.files, mode, console);
}
