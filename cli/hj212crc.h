// hj212crc itself, once the platform's entry point (posix/main.cpp, windows/main.cpp) has the
// arguments: the options read, the mode run, the exit status returned.
#ifndef HJ212_CLI_HJ212CRC_H_
#define HJ212_CLI_HJ212CRC_H_

#include <string>
#include <vector>

// `arguments` without the program's name; text in UTF-8 on Windows, bytes elsewhere.
int Hj212crc(const std::vector<std::string>& arguments);

#endif  // HJ212_CLI_HJ212CRC_H_
