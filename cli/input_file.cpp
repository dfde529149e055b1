#include "input_file.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

InputFile::InputFile(const std::string& name) {
  if (name == "-") {
    fd_ = STDIN_FILENO;
  } else {
    fd_ = open(name.c_str(), O_RDONLY);
    owned_ = fd_ >= 0;
  }
  if (fd_ < 0) {
    error_ = std::strerror(errno);
    return;
  }
  struct stat info {};
  live_ = fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode);
  if (!live_) size_ = static_cast<std::uint64_t>(info.st_size);
}

InputFile::~InputFile() {
  if (owned_) close(fd_);
}

long InputFile::Read(std::uint8_t* buffer, std::size_t size) {
  for (;;) {
    const ssize_t got = read(fd_, buffer, size);
    if (got >= 0) return static_cast<long>(got);
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) {  // standard input left non-blocking
      pollfd wait{fd_, POLLIN, 0};
      poll(&wait, 1, -1);
      continue;
    }
    error_ = std::strerror(errno);
    return -1;
  }
}

long InputFile::ReadAt(std::uint64_t offset, std::uint8_t* buffer, std::size_t size,
                       std::string& error) const {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t got = pread(fd_, buffer + done, size - done, static_cast<off_t>(offset + done));
    if (got == 0) break;
    if (got > 0) {
      done += static_cast<std::size_t>(got);
    } else if (errno != EINTR) {
      error = std::strerror(errno);
      return -1;
    }
  }
  return static_cast<long>(done);
}
