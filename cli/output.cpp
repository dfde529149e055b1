#include "output.h"

#include "standard_stream.h"
#include "messages.h"

namespace {
constexpr std::size_t kFlushSize = 64 * 1024;
}  // namespace

void Output::Flush(bool now) {
  if (text_.empty() || (!now && text_.size() < kFlushSize)) return;
  if (before_ != nullptr) before_->Flush(true);
  if (error_.empty()) WriteStandard(fd_, text_, error_);
  text_.clear();
}

// An error goes out at once: the program may end right after it.
void Console::Error(const std::string& message) {
  Diagnostic("hj212crc: " + message);
  err.Flush(true);
}

// A log full of warnings would otherwise cost a write each.
void Console::Diagnostic(const std::string& line) {
  out.Flush(true);
  err.text() += line + "\n";
  err.Flush(false);
}

void Console::Flush(bool now) {
  out.Flush(now);
  err.Flush(now);
}

bool Console::WroteAll() {
  out.Flush(true);
  if (out.ok()) return true;
  Error(Translated("write error: ") + out.error());
  return false;
}
