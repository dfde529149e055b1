// Reading an input on a POSIX system: open(2) and read(2). See input_file.h.
#include "input_file.h"

#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include "messages.h"

namespace {

volatile std::sig_atomic_t interrupted = 0;

void OnInterrupt(int) { interrupted = 1; }

}  // namespace

const bool kBackslashSeparatesFolders = false;

struct InputFile::Native {
  int fd = -1;
  bool owned = false;
  bool live = false;
  std::uint64_t size = 0;  // of a regular file
};

InputFile::InputFile(const std::string& name) : native_(std::make_unique<Native>()) {
  Native& file = *native_;
  if (name == "-") {
    file.fd = STDIN_FILENO;
  } else {
    file.fd = open(name.c_str(), O_RDONLY);
    file.owned = file.fd >= 0;
  }
  if (file.fd < 0) {
    error_ = std::strerror(errno);
    return;
  }
  // A pseudo-file (/proc/kallsyms) is a regular file of size 0 that holds bytes all the same,
  // made anew up to the place of each read: read at offsets by several threads, it took 30 s
  // where reading it in order takes 0.04 s. It is read as it comes, as a pipe is.
  struct stat info {};
  file.live = fstat(file.fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size == 0;
  if (!file.live) file.size = static_cast<std::uint64_t>(info.st_size);
}

InputFile::~InputFile() {
  if (native_->owned) close(native_->fd);
}

bool InputFile::is_open() const { return native_->fd >= 0; }

bool InputFile::is_live() const { return native_->live; }

std::uint64_t InputFile::size() const { return native_->size; }

// A read that ends before the size the file had when it was opened ends early because another
// program cut the file short: what the threads read before and after that are not one file's.
long InputFile::ReadAt(std::uint64_t offset, std::uint8_t* buffer, std::size_t size,
                       std::string& error) const {
  std::size_t done = 0;
  while (done < size) {
    if (interrupted) return kInterrupted;
    const ssize_t got =
        pread(native_->fd, buffer + done, size - done, static_cast<off_t>(offset + done));
    if (got == 0) {
      if (offset + done < native_->size)
        error = Translated("the file was cut short while being read");
      break;
    }
    if (got > 0) {
      done += static_cast<std::size_t>(got);
    } else if (errno != EINTR) {
      error = std::strerror(errno);
      break;
    }
  }
  return static_cast<long>(done);
}

long InputFile::Read(std::uint8_t* buffer, std::size_t size) {
  for (;;) {
    if (interrupted) return kInterrupted;
    const ssize_t got = read(native_->fd, buffer, size);
    // A Ctrl+C just before read(2) began is seen once it returns (should a silent line keep it
    // waiting, a second Ctrl+C ends the program); the bytes it brought are not wanted any more.
    if (interrupted) return kInterrupted;
    if (got >= 0) return static_cast<long>(got);
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) {  // standard input left non-blocking
      pollfd wait{native_->fd, POLLIN, 0};
      poll(&wait, 1, -1);
      continue;
    }
    error_ = std::strerror(errno);
    return kFailed;
  }
}

void StopReadingOnInterrupt() {
  // Without SA_RESTART a read(2) that waits for a live line returns EINTR; SA_RESETHAND lets
  // a second Ctrl+C end the program at once.
  struct sigaction action {};
  action.sa_handler = OnInterrupt;
  action.sa_flags = SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
}
