/*
 * Reads little-endian values from a byte range at a moving offset. The numeric reads and Take pass
 * through Have, which either grants the bytes or fails the reader for good and moves it to the
 * end.
 */
#include "byte_reader.h"

#include "utf16.h"

namespace afx_res {

bool ByteReader::Have(std::size_t size) {
  // Comparing with what remains avoids a sum of offset and size that could overflow.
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

std::wstring ByteReader::String() { return StringFrom(U16()); }

std::wstring ByteReader::StringFrom(char16_t first) {
  std::u16string units;
  // A failed U16 yields zero, so unterminated text also ends the loop.
  for (char16_t unit = first; ok_ && unit != 0; unit = U16()) {
    units.push_back(unit);
  }
  return afx_utf16::WideFromUtf16(units.data(), units.size());
}

NameOrOrdinal ByteReader::ReadNameOrOrdinal() {
  NameOrOrdinal result;
  const std::uint16_t first = U16();
  if (first == 0xFFFF) {
    result.is_ordinal = true;
    result.ordinal = U16();
    return result;
  }
  result.text = StringFrom(first);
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

// Offset 6 skips two bytes and offset 8 none; missing padding fails the reader.
void ByteReader::AlignTo4() { Take((4 - offset_ % 4) % 4); }

}  // namespace afx_res
