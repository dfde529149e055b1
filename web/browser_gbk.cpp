#include "browser_gbk.h"

#include "hj212/utf8.h"

namespace {

void AppendUtf8(std::uint32_t code_point, std::string& out) {
  if (code_point < 0x80) {
    out += static_cast<char>(code_point);
  } else if (code_point < 0x800) {
    out += static_cast<char>(0xC0 | code_point >> 6);
    out += static_cast<char>(0x80 | (code_point & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | code_point >> 12);
    out += static_cast<char>(0x80 | (code_point >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (code_point & 0x3F));
  }
}

bool IsLead(unsigned byte) { return byte >= 0x81 && byte <= 0xFE; }

}  // namespace

void BrowserGbkConverter::Load(const std::uint16_t* decoded, std::size_t count) {
  from_gbk_.assign(decoded, decoded + count);
  from_gbk_.resize(0x10000);
  to_gbk_.assign(0x10000, 0);
  // Where two codes decode to one character, the first is the one GBK encodes it as, as the
  // browser's encoder picks the first in its index.
  for (std::size_t code = 0x80; code < from_gbk_.size(); ++code) {
    const std::uint16_t unit = from_gbk_[code];
    if (unit >= 0x80 && to_gbk_[unit] == 0) to_gbk_[unit] = static_cast<std::uint16_t>(code);
  }
}

bool BrowserGbkConverter::AppendCharacter(std::uint32_t code_point, std::string& out) const {
  if (code_point < 0x80) {
    out += static_cast<char>(code_point);
    return true;
  }
  const std::uint16_t code = Code(code_point);
  if (code == 0) return false;
  if (code > 0xFF) out += static_cast<char>(code >> 8);
  out += static_cast<char>(code & 0xFF);
  return true;
}

bool BrowserGbkConverter::Utf8ToGbk(std::string_view text, std::string& out) {
  out.clear();
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = hj212::Utf8SequenceLength(text, i);
    if (length == 0 || !AppendCharacter(hj212::Utf8CodePoint(text.substr(i, length)), out)) {
      return false;
    }
    i += length;
  }
  return true;
}

bool BrowserGbkConverter::GbkToUtf8(std::string_view text, std::string& out) {
  out.clear();
  if (!loaded()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) {
      out += static_cast<char>(byte);
      continue;
    }
    unsigned code = byte;
    if (IsLead(byte) && i + 1 < text.size() &&
        from_gbk_[byte << 8 | static_cast<unsigned char>(text[i + 1])] != 0) {
      code = byte << 8 | static_cast<unsigned char>(text[++i]);
    }
    if (from_gbk_[code] == 0) return false;
    AppendUtf8(from_gbk_[code], out);
  }
  return true;
}
