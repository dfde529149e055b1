#include "output.h"

#include "standard_stream.h"

namespace {
constexpr std::size_t kFlushSize = 64 * 1024;
}  // namespace

void Output::Flush(bool now) {
  if (text_.empty() || (!now && text_.size() < kFlushSize)) return;
  if (error_.empty()) WriteStandard(fd_, text_, error_);
  text_.clear();
}

void Console::Error(const std::string& message) { Diagnostic("hj212crc: " + message); }

void Console::Diagnostic(const std::string& line) {
  out.Flush(true);
  err.text() += line + "\n";
  err.Flush(true);
}

bool Console::WroteAll() {
  out.Flush(true);
  if (out.ok()) return true;
  Error("write error: " + out.error());
  return false;
}
