#include "output.h"

#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace {
constexpr std::size_t kFlushSize = 64 * 1024;
}  // namespace

void Output::Flush(bool now) {
  if (text_.empty() || (!now && text_.size() < kFlushSize)) return;
  std::size_t done = 0;
  while (done < text_.size() && error_.empty()) {
    const ssize_t wrote = write(fd_, text_.data() + done, text_.size() - done);
    if (wrote >= 0) {
      done += static_cast<std::size_t>(wrote);
    } else if (errno != EINTR) {
      error_ = std::strerror(errno);
    }
  }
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
