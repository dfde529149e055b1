// Writing standard output or standard error, the platform's part of output.h
// (posix/standard_stream.cpp, windows/standard_stream.cpp).
#ifndef HJ212_CLI_STANDARD_STREAM_H_
#define HJ212_CLI_STANDARD_STREAM_H_

#include <string>
#include <string_view>

// Writes all of `text` to standard output (1), standard error (2) or another open descriptor, or
// sets `error` to why it could not. The text is bytes on a POSIX system and UTF-8 on Windows,
// where a console is written in its own characters and a file or a pipe gets the UTF-8 as it is.
bool WriteStandard(int fd, std::string_view text, std::string& error);

#endif  // HJ212_CLI_STANDARD_STREAM_H_
