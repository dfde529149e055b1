// Little-endian bytes for the tests' own resource files, templates and images.
#ifndef HJ212_TESTS_FRAMEWORK_RES_BYTE_BUILDER_H_
#define HJ212_TESTS_FRAMEWORK_RES_BYTE_BUILDER_H_

#include <cstdint>
#include <string>
#include <vector>

#include "byte_reader.h"

namespace res_test {

class Bytes {
 public:
  Bytes& U8(unsigned value) {
    data_.push_back(static_cast<std::uint8_t>(value));
    return *this;
  }
  Bytes& U16(unsigned value) { return U8(value & 0xFF).U8((value >> 8) & 0xFF); }
  Bytes& U32(std::uint32_t value) { return U16(value & 0xFFFF).U16(value >> 16); }
  // NUL-terminated.
  Bytes& Utf16(const std::u16string& text) {
    for (char16_t unit : text) {
      U16(unit);
    }
    return U16(0);
  }
  Bytes& Ordinal(unsigned ordinal) { return U16(0xFFFF).U16(ordinal); }
  Bytes& Append(const std::vector<std::uint8_t>& bytes) {
    data_.insert(data_.end(), bytes.begin(), bytes.end());
    return *this;
  }
  Bytes& Align4() {
    while (data_.size() % 4 != 0) {
      U8(0);
    }
    return *this;
  }

  const std::vector<std::uint8_t>& data() const { return data_; }
  std::size_t size() const { return data_.size(); }
  afx_res::ByteRange Range(std::size_t length) const { return {data_.data(), length}; }
  afx_res::ByteRange Range() const { return Range(data_.size()); }

 private:
  std::vector<std::uint8_t> data_;
};

}  // namespace res_test

#endif  // HJ212_TESTS_FRAMEWORK_RES_BYTE_BUILDER_H_
