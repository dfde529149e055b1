#include <cstdint>
#include <string>
#include <vector>

#include "exit_status.h"
#include "file_name.h"
#include "hex_text.h"
#include "hj212/crc16_bulk.h"
#include "input_loop.h"
#include "modes.h"
#include "text_encoding.h"
#include "hj212/hex_digits.h"

namespace {

// "XXXX  FILE" for each input, each line out as soon as its value is known.
class ComputeMode final : public InputMode {
 public:
  explicit ComputeMode(Console& console) : console_(console) {}

  void Begin(const std::string& name) override {
    name_ = name;
    stream_ = Hj212Crc16Stream();
  }
  void Take(const std::uint8_t* bytes, std::size_t size) override { stream_.Update(bytes, size); }
  void End() override {
    const bool escape = NameNeedsEscape(name_);
    console_.out.text() += (escape ? "\\" : "") + hj212::CheckValueText(stream_.Value()) + "  " +
                           (escape ? EscapedName(name_) : name_) + "\n";
    console_.out.Flush(true);
  }

  // "XXXX" alone for bytes given on the command line.
  void PrintValueOf(const std::string& bytes) {
    stream_ = Hj212Crc16Stream();
    Take(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    console_.out.text() += hj212::CheckValueText(stream_.Value()) + "\n";
  }

 private:
  Console& console_;
  std::string name_;
  Hj212Crc16Stream stream_;
};

// The bytes of every -s / -x value, or false after reporting the first that cannot be
// converted: one bad value is a usage error, and nothing is printed before all are converted.
bool ConvertLiterals(const Options& options, std::vector<std::string>& values, Console& console) {
  for (const Literal& literal : options.literals) {
    std::string bytes;
    std::string error;
    const bool ok = literal.hex ? ParseHexText(literal.text, bytes, error)
                                : EncodeText(literal.text, options.encoding, bytes, error);
    if (!ok) {
      console.Error((literal.hex ? "-x: " : "-s: ") + error);
      return false;
    }
    values.push_back(std::move(bytes));
  }
  return true;
}

}  // namespace

int RunCompute(const Options& options, Console& console) {
  ComputeMode mode(console);
  if (options.literals.empty()) return RunOverInputs(options.files, mode, console);
  std::vector<std::string> values;
  if (!ConvertLiterals(options, values, console)) return kExitTrouble;
  for (const std::string& bytes : values) mode.PrintValueOf(bytes);
  return Close(false, mode, console);
}
