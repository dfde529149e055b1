#include <algorithm>
#include <optional>
#include <string>

#include "file_name.h"
#include "hj212/packet.h"
#include "input_loop.h"
#include "messages.h"
#include "hj212/line_framer.h"
#include "modes.h"
#include "hj212/report/packet_messages.h"

namespace {

// Each input's lines framed as they arrive, with a note for each line that is too long.
class FrameMode final : public InputMode {
 public:
  explicit FrameMode(Console& console) : console_(console) {}

  void Begin(const std::string& name) override {
    name_ = ShownName(name);
    framer_.emplace(console_.out.text());
  }
  // In slices, each slice's packets out before the next is framed: a read of empty lines grows
  // twelvefold, and memory should not grow with how short the lines are.
  void Take(const std::uint8_t* bytes, std::size_t size) override {
    constexpr std::size_t kSlice = 16 * 1024;
    for (std::size_t done = 0; done < size; done += kSlice) {
      framer_->Feed(bytes + done, std::min(kSlice, size - done));
      PrintNotes();
      console_.out.Flush(false);
    }
  }
  void End() override {
    framer_->Finish();
    PrintNotes();
  }
  bool Conclude() override { return !failed_; }

 private:
  // Notes go to standard error, since standard output carries the packets.
  void PrintNotes() {
    for (const Hj212LineFramer::Note& note : framer_->TakeNotes()) {
      const std::string where = name_ + ":" + std::to_string(note.line) + ": ";
      if (note.framed) {
        console_.Diagnostic(where + Translated("warning: ") +
                            hj212::report::OverLimitReason(note.length));
      } else {
        console_.Diagnostic(where + hj212::report::TooLongToFrameReason(note.length));
        failed_ = true;
      }
    }
  }

  Console& console_;
  std::string name_;  // as the notes show it
  std::optional<Hj212LineFramer> framer_;
  bool failed_ = false;  // a line could not be framed
};

}  // namespace

int RunFrame(const Options& options, Console& console) {
  FrameMode mode(console);
  return RunOverInputs(options.files, mode, console);
}
