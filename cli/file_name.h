// A file name as every line of hj212crc's output writes it, the way sha256sum does: a name that
// holds a line break, another control character or a backslash has those written as \n, \r,
// \xNN and \\, and is marked by a backslash before it, so that a line names one file and no name
// can forge another line or rewrite the terminal. On Windows, where the backslash separates
// folders, it stands as it is, and only a control character makes a name escaped.
#ifndef HJ212_CLI_FILE_NAME_H_
#define HJ212_CLI_FILE_NAME_H_

#include <string>
#include <string_view>

bool NameNeedsEscape(std::string_view name);
// The name with its line breaks and backslashes escaped, without the mark.
std::string EscapedName(std::string_view name);
// The name as a message or a --check line shows it: marked and escaped if it needs to be.
std::string ShownName(std::string_view name);

#endif  // HJ212_CLI_FILE_NAME_H_
