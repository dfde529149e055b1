#include "hj212/report/shown_text.h"

#include "hj212/utf8.h"
#include "hj212/report/quoted.h"

namespace hj212::report {

namespace {

// Of a GBK character at bytes[i], how many bytes it has: 1 for ASCII and 0x80 (the euro sign in
// code page 936), 2 for a lead byte and a trail byte, 0 where none starts.
std::size_t GbkLength(std::string_view bytes, std::size_t i) {
  const auto lead = static_cast<unsigned char>(bytes[i]);
  if (lead <= 0x80) return 1;
  if (lead == 0xFF || i + 1 == bytes.size()) return 0;
  const auto trail = static_cast<unsigned char>(bytes[i + 1]);
  return trail >= 0x40 && trail <= 0xFE && trail != 0x7F ? 2 : 0;
}

// C1 control characters (U+0080 to U+009F) are escaped like the C0 ones.
bool IsC1Control(std::string_view sequence) {
  return sequence.size() == 2 && static_cast<unsigned char>(sequence[0]) == 0xC2 &&
         static_cast<unsigned char>(sequence[1]) < 0xA0;
}

// The non-ASCII character at bytes[i] appended as UTF-8; its length, or 0 if none starts there.
std::size_t AppendCharacter(std::string_view bytes, std::size_t i, Encoding encoding,
                            Hj212TextConverter* converter, std::string& text) {
  if (encoding == Encoding::kUtf8) {
    const std::size_t length = hj212::Utf8SequenceLength(bytes, i);
    if (length == 0 || IsC1Control(bytes.substr(i, length))) return 0;
    text.append(bytes.substr(i, length));
    return length;
  }
  const std::size_t length = GbkLength(bytes, i);
  std::string utf8;
  if (length == 0 || converter == nullptr || !converter->GbkToUtf8(bytes.substr(i, length), utf8)) {
    return 0;
  }
  text += utf8;
  return length;
}

}  // namespace

std::string ShownText(std::string_view bytes, Encoding encoding, Hj212TextConverter* converter) {
  // Most text is printable ASCII and backslash-free: it is shown as it is, in one piece.
  const auto plain = [](char c) { return c >= 0x20 && c < 0x7F && c != '\\'; };
  std::size_t i = 0;
  while (i < bytes.size() && plain(bytes[i])) ++i;
  std::string text(bytes.substr(0, i));
  while (i < bytes.size()) {
    std::size_t length = 0;
    if (static_cast<unsigned char>(bytes[i]) >= 0x80) {
      length = AppendCharacter(bytes, i, encoding, converter, text);
    }
    if (length == 0) {
      AppendEscaped(text, bytes[i]);
      length = 1;
    }
    i += length;
  }
  return text;
}

}  // namespace hj212::report
