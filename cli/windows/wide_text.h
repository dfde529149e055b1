// UTF-8, the program's text everywhere, to and from the UTF-16 of the Windows API.
#ifndef HJ212_CLI_WINDOWS_WIDE_TEXT_H_
#define HJ212_CLI_WINDOWS_WIDE_TEXT_H_

#include <string>
#include <string_view>

// A sequence that is not UTF-8 becomes U+FFFD.
std::wstring WideFromUtf8(std::string_view text);
// False for an unpaired surrogate, which UTF-8 cannot hold.
bool Utf8FromWide(std::wstring_view text, std::string& utf8);

#endif  // HJ212_CLI_WINDOWS_WIDE_TEXT_H_
