// The bytes written in hex for -x: pairs of digits in either case, with white space between
// groups, such as "23 23 30 30" or "2323 3030".
#ifndef HJ212_CLI_HEX_TEXT_H_
#define HJ212_CLI_HEX_TEXT_H_

#include <string>
#include <string_view>

// Sets `bytes` and returns true, or sets `error` to what is wrong and where (positions count
// from 1). A group with an odd number of digits is an error, never padded or split.
bool ParseHexText(std::string_view text, std::string& bytes, std::string& error);

#endif  // HJ212_CLI_HEX_TEXT_H_
