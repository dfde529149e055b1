#include "byte_reader.h"

namespace afx_qt {

bool ByteReader::Have(std::size_t size) {
  if (!ok_ || size > remaining()) {
    ok_ = false;
    offset_ = range_.size;
    return false;
  }
  return true;
}

std::uint8_t ByteReader::U8() { return Have(1) ? range_.data[offset_++] : 0; }

std::uint16_t ByteReader::U16() {
  if (!Have(2)) {
    return 0;
  }
  const std::uint8_t* p = range_.data + offset_;
  offset_ += 2;
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint32_t ByteReader::U32() {
  const std::uint32_t low = U16();
  const std::uint32_t high = U16();
  return low | (high << 16);
}

std::wstring ByteReader::String() {
  std::u16string units;
  for (char16_t unit = U16(); ok_ && unit != 0; unit = U16()) {
    units.push_back(unit);
  }
  return WideFromUtf16(units);
}

NameOrOrdinal ByteReader::ReadNameOrOrdinal() {
  NameOrOrdinal result;
  const std::uint16_t first = U16();
  if (first == 0xFFFF) {
    result.is_ordinal = true;
    result.ordinal = U16();
    return result;
  }
  std::u16string units;
  for (char16_t unit = first; ok_ && unit != 0; unit = U16()) {
    units.push_back(unit);
  }
  result.text = WideFromUtf16(units);
  return result;
}

ByteRange ByteReader::Take(std::size_t size) {
  if (!Have(size)) {
    return {};
  }
  const ByteRange part{range_.data + offset_, size};
  offset_ += size;
  return part;
}

void ByteReader::AlignTo4() { Take((4 - offset_ % 4) % 4); }

std::wstring WideFromUtf16(const std::u16string& units) {
  std::wstring text;
  text.reserve(units.size());
  for (std::size_t i = 0; i < units.size(); ++i) {
    const char32_t unit = units[i];
    const bool pair = sizeof(wchar_t) == 4 && unit >= 0xD800 && unit <= 0xDBFF &&
                      i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF;
    if (pair) {
      text.push_back(
          static_cast<wchar_t>(0x10000 + ((unit - 0xD800) << 10) + (units[++i] - 0xDC00)));
    } else {
      text.push_back(static_cast<wchar_t>(unit));
    }
  }
  return text;
}

}  // namespace afx_qt
