// Standard output and standard error for the modes: text gathers in a buffer and goes out
// (standard_stream.h) when the buffer is large, at the end of each input, or at once when the
// input is live, so a report follows its packet without waiting for more input and nothing that
// is decided waits for a live input. A failed write (a full disk, a closed pipe) is remembered,
// not lost.
#ifndef HJ212_CLI_OUTPUT_H_
#define HJ212_CLI_OUTPUT_H_

#include <string>

class Output {
 public:
  // What `before` gathers is older than what this one gathers: it is written first.
  explicit Output(int fd, Output* before = nullptr) : fd_(fd), before_(before) {}

  std::string& text() { return text_; }
  // Writes what has gathered if `now` or if there is enough of it.
  void Flush(bool now);
  // False once a write has failed; error() says why.
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }

 private:
  int fd_;
  Output* before_;
  std::string text_;
  std::string error_;
};

// Standard output and standard error together, so that an error message never overtakes the
// lines before it, nor a line the messages before it: a message is added only once standard
// output has gone out, and standard output goes out after standard error.
struct Console {
  explicit Console(int out_fd = 1, int err_fd = 2) : err(err_fd), out(out_fd, &err) {}
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  Output err;
  Output out;

  // "hj212crc: MESSAGE" on standard error, at once.
  void Error(const std::string& message);
  // A line on standard error as it is, such as "FILE:LINE: warning: ...", once standard error
  // has gathered enough, or is flushed.
  void Diagnostic(const std::string& line);
  // Writes what both have gathered if `now` or if there is enough of it.
  void Flush(bool now);
  // Writes what is left of standard output; false, with "write error: ..." reported, if that or
  // any earlier write failed.
  bool WroteAll();
};

#endif  // HJ212_CLI_OUTPUT_H_
