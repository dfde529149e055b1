// UTF-8, the program's text everywhere, to and from the UTF-16 of the Windows API.
#ifndef HJ212_CLI_WINDOWS_WIDE_TEXT_H_
#define HJ212_CLI_WINDOWS_WIDE_TEXT_H_

#include <string>
#include <string_view>

// A sequence that is not UTF-8 becomes U+FFFD.
std::wstring WideFromUtf8(std::string_view text);
// False for an unpaired surrogate, which UTF-8 cannot hold.
bool Utf8FromWide(std::wstring_view text, std::string& utf8);

// The first half of a surrogate pair: a piece of UTF-16 text must not end with it.
inline bool IsHighSurrogate(wchar_t c) { return c >= 0xD800 && c <= 0xDBFF; }

#endif  // HJ212_CLI_WINDOWS_WIDE_TEXT_H_
