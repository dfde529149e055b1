#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "exit_status.h"
#include "hex_text.h"
#include "hj212_crc16_bulk.h"
#include "input_file.h"
#include "modes.h"
#include "text_encoding.h"
#include "value_text.h"

namespace {

// As sha256sum writes a name that holds a line break or a backslash: the line starts with a
// backslash, and those characters are escaped, so that every value stays one line.
bool NeedsEscape(const std::string& name) {
  return name.find_first_of("\\\n\r") != std::string::npos;
}

std::string Escaped(const std::string& name) {
  std::string escaped;
  for (char c : name) {
    if (c == '\\') {
      escaped += "\\\\";
    } else if (c == '\n') {
      escaped += "\\n";
    } else if (c == '\r') {
      escaped += "\\r";
    } else {
      escaped += c;
    }
  }
  return escaped;
}

// The whole value of a file's bytes, or an error.
bool ValueOfFile(const std::string& name, std::uint16_t& value, std::string& error) {
  InputFile input(name);
  if (!input.is_open()) {
    error = input.error();
    return false;
  }
  const auto buffer = std::make_unique<ReadBuffer>();
  Hj212Crc16Stream stream;
  for (;;) {
    const long got = input.Read(buffer->bytes, sizeof buffer->bytes);
    if (got < 0) {
      error = input.error();
      return false;
    }
    if (got == 0) break;
    stream.Update(buffer->bytes, static_cast<std::size_t>(got));
  }
  value = stream.Value();
  return true;
}

int ComputeLiterals(const Options& options, Console& console) {
  // Every value is converted before any is printed: one bad value is a usage error.
  std::vector<std::string> values;
  for (const Literal& literal : options.literals) {
    std::string bytes;
    std::string error;
    const bool ok = literal.hex ? ParseHexText(literal.text, bytes, error)
                                : EncodeText(literal.text, options.encoding, bytes, error);
    if (!ok) {
      console.Error((literal.hex ? "-x: " : "-s: ") + error);
      return kExitTrouble;
    }
    values.push_back(std::move(bytes));
  }
  for (const std::string& bytes : values) {
    Hj212Crc16Stream stream;
    stream.Update(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    console.out.text() += ValueText(stream.Value()) + "\n";
  }
  return kExitOk;
}

}  // namespace

int RunCompute(const Options& options, Console& console) {
  if (!options.literals.empty()) return ComputeLiterals(options, console);
  const std::vector<std::string> files =
      options.files.empty() ? std::vector<std::string>{"-"} : options.files;
  int status = kExitOk;
  for (const std::string& name : files) {
    std::uint16_t value = 0;
    std::string error;
    if (!ValueOfFile(name, value, error)) {
      console.Error(name + ": " + error);
      status = kExitTrouble;
      continue;
    }
    const bool escape = NeedsEscape(name);
    console.out.text() +=
        (escape ? "\\" : "") + ValueText(value) + "  " + (escape ? Escaped(name) : name) + "\n";
    console.out.Flush(true);
  }
  return status;
}
