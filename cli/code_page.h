// Converting a text into a code page, the platform's part of text_encoding.h
// (posix/code_page.cpp, windows/code_page.cpp). Code pages go by their Windows numbers.
#ifndef HJ212_CLI_CODE_PAGE_H_
#define HJ212_CLI_CODE_PAGE_H_

#include <cstddef>
#include <string>
#include <string_view>

constexpr unsigned kUtf8CodePage = 65001;
constexpr unsigned kGbkCodePage = 936;

// What -s TEXT is written in without --encoding: UTF-8, the bytes as given, on a POSIX system;
// on Windows the system's ANSI code page, the one the dialog program computes over.
unsigned SystemCodePage();

// Appends `text`, which is well-formed UTF-8, to `bytes` in `code_page` (never kUtf8CodePage),
// or returns false: with `first_bad` the offset in `text` of the first character that the code
// page lacks (never replaced by '?' or a look-alike), or, when the conversion itself failed,
// with `first_bad` std::string::npos and `reason` set.
bool ToCodePage(std::string_view text, unsigned code_page, std::string& bytes,
                std::size_t& first_bad, std::string& reason);

// Sets `utf8` to `bytes` read in `code_page` (never kUtf8CodePage) and returns true, or returns
// false if they are not valid text in it. Nothing is ever replaced.
bool FromCodePage(std::string_view bytes, unsigned code_page, std::string& utf8);

#endif  // HJ212_CLI_CODE_PAGE_H_
