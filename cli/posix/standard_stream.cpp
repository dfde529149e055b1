// Writing standard output on a POSIX system: write(2). See standard_stream.h.
#include "standard_stream.h"

#include <cerrno>
#include <cstring>

#include <unistd.h>

bool WriteStandard(int fd, std::string_view text, std::string& error) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t wrote = write(fd, text.data() + done, text.size() - done);
    if (wrote >= 0) {
      done += static_cast<std::size_t>(wrote);
    } else if (errno != EINTR) {
      error = std::strerror(errno);
      return false;
    }
  }
  return true;
}
