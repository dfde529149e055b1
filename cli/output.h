// Standard output for the modes: text gathers in a buffer and goes out (standard_stream.h) when the
// buffer is large, or at once when the input is live, so a report follows its packet without
// waiting for more input. A failed write (a full disk, a closed pipe) is remembered, not lost.
#ifndef HJ212_CLI_OUTPUT_H_
#define HJ212_CLI_OUTPUT_H_

#include <string>

class Output {
 public:
  explicit Output(int fd) : fd_(fd) {}

  std::string& text() { return text_; }
  // Writes what has gathered if `now` or if there is enough of it.
  void Flush(bool now);
  // False once a write has failed; error() says why.
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }

 private:
  int fd_;
  std::string text_;
  std::string error_;
};

// Standard output and standard error together, so that an error message never overtakes the
// lines before it.
struct Console {
  Output out{1};
  Output err{2};

  // "hj212crc: MESSAGE" on standard error.
  void Error(const std::string& message);
  // A line on standard error as it is, such as "FILE:LINE: warning: ...".
  void Diagnostic(const std::string& line);
  // Writes what is left of standard output; false, with "write error: ..." reported, if that or
  // any earlier write failed.
  bool WroteAll();
};

#endif  // HJ212_CLI_OUTPUT_H_
