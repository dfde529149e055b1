// Reading the compiled resource formats: little-endian numbers, UTF-16 strings, names or
// ordinals, DWORD alignment. Every read is checked against the end of the data; a read past
// it yields zeros and leaves the reader failed, so a parser checks once, at the end.
#ifndef HJ212_FRAMEWORK_RES_BYTE_READER_H_
#define HJ212_FRAMEWORK_RES_BYTE_READER_H_

#include <cstddef>
#include <cstdint>
#include <string>

namespace afx_res {

struct ByteRange {
  const std::uint8_t* data = nullptr;
  std::size_t size = 0;
};

// A resource type, resource name or window class: a 16-bit ordinal or a string.
struct NameOrOrdinal {
  bool is_ordinal = false;
  std::uint16_t ordinal = 0;
  std::wstring text;
};

class ByteReader {
 public:
  explicit ByteReader(ByteRange range) : range_(range) {}

  bool ok() const { return ok_; }
  std::size_t offset() const { return offset_; }
  std::size_t remaining() const { return range_.size - offset_; }

  std::uint8_t U8();
  std::uint16_t U16();
  std::uint32_t U32();
  std::int16_t I16() { return static_cast<std::int16_t>(U16()); }
  // A NUL-terminated UTF-16 string; surrogate pairs become one character where wchar_t is
  // 32 bits wide.
  std::wstring String();
  // 0xFFFF followed by an ordinal, or a NUL-terminated UTF-16 string (0x0000 alone: empty).
  NameOrOrdinal ReadNameOrOrdinal();
  ByteRange Take(std::size_t size);
  // To the next multiple of 4 from the start of the range.
  void AlignTo4();

 private:
  bool Have(std::size_t size);
  // The rest of a NUL-terminated string whose first unit has been read.
  std::wstring StringFrom(char16_t first);

  ByteRange range_;
  std::size_t offset_ = 0;
  bool ok_ = true;
};

}  // namespace afx_res

#endif  // HJ212_FRAMEWORK_RES_BYTE_READER_H_
