// The bytes of a text given on the command line (-s) in the encoding that the data logger or
// platform under test uses. The command line gives the text as UTF-8 (on Windows the entry
// point makes it so).
#ifndef HJ212_CLI_TEXT_ENCODING_H_
#define HJ212_CLI_TEXT_ENCODING_H_

#include <optional>
#include <string>
#include <string_view>

enum class TextEncoding {
  kSystem,  // without --encoding: UTF-8 on POSIX systems, the ANSI code page on Windows
  kUtf8,
  kCp936,  // what a Simplified-Chinese Windows system gives: GBK as code page 936 has it
};

// "utf-8", "gbk" or "cp936", in any case; nothing for any other name.
std::optional<TextEncoding> TextEncodingNamed(std::string_view name);

// Sets `bytes` to `text` in `encoding` and returns true, or sets `error`: to where `text` is not
// valid UTF-8, or to the first character the encoding cannot represent and its position.
// Nothing is ever replaced.
bool EncodeText(std::string_view text, TextEncoding encoding, std::string& bytes,
                std::string& error);

// The encoding in which --explain reads the text of packets: kUtf8 or kCp936 as given, and for
// kSystem kCp936 where the system's code page is 936, otherwise kUtf8.
TextEncoding PacketTextEncoding(TextEncoding encoding);

#endif  // HJ212_CLI_TEXT_ENCODING_H_
