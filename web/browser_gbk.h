// GBK as the browser has it: the page decodes every GBK byte sequence once with its own
// TextDecoder('gbk') and hands the table over, and this converter turns it both ways. The
// browser's table is the one its users' other pages go through; none is written by hand here.
#ifndef HJ212_WEB_BROWSER_GBK_H_
#define HJ212_WEB_BROWSER_GBK_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "hj212/explanation.h"

class BrowserGbkConverter final : public Hj212TextConverter {
 public:
  // `decoded[code]`: the UTF-16 unit that the GBK code decodes to, 0 where it decodes to none.
  // A code is a lead byte and a trail byte (lead << 8 | trail), or a single byte 0x80 to 0xFF;
  // GBK decodes no code to a character beyond the Basic Multilingual Plane.
  void Load(const std::uint16_t* decoded, std::size_t count);
  bool loaded() const { return !to_gbk_.empty(); }

  // The GBK code of one character (a code point, above ASCII): one byte where it is under 0x100,
  // else the lead byte and the trail byte; 0 where GBK has none.
  std::uint16_t Code(std::uint32_t code_point) const {
    return code_point > 0xFFFF || to_gbk_.empty() ? 0 : to_gbk_[code_point];
  }
  // The GBK bytes of one character (a code point), appended to `out`; false where GBK has none.
  bool AppendCharacter(std::uint32_t code_point, std::string& out) const;

  bool Utf8ToGbk(std::string_view text, std::string& out) override;
  bool GbkToUtf8(std::string_view text, std::string& out) override;

 private:
  std::vector<std::uint16_t> to_gbk_;    // by UTF-16 unit, 0 where GBK has none
  std::vector<std::uint16_t> from_gbk_;  // by code, 0 where it decodes to none
};

#endif  // HJ212_WEB_BROWSER_GBK_H_
