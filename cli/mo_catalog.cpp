#include "mo_catalog.h"

namespace {

constexpr std::uint32_t kMagic = 0x950412de;
constexpr std::size_t kHeaderWords = 5;  // magic, revision, count, the two tables' offsets

}  // namespace

MoCatalog::MoCatalog(std::string_view bytes) : bytes_(bytes) {
  if (bytes_.size() < kHeaderWords * 4) return;
  const std::uint32_t magic = Word(0);
  swapped_ = magic != kMagic;
  if (swapped_ && Word(0) != kMagic) return;
  // Revision 0 and 1 share the tables this reads; a major revision above 0 is another format.
  if (Word(4) >> 16 != 0) return;
  const std::uint32_t count = Word(8);
  originals_ = Word(12);
  translations_ = Word(16);
  const auto fits = [&](std::uint32_t table) {
    return table <= bytes_.size() && count <= (bytes_.size() - table) / 8;
  };
  if (fits(originals_) && fits(translations_)) count_ = count;
}

std::uint32_t MoCatalog::Word(std::size_t at) const {
  std::uint32_t word = 0;
  for (int i = 0; i < 4; ++i) {
    const auto byte = static_cast<std::uint8_t>(bytes_[at + (swapped_ ? 3 - i : i)]);
    word |= static_cast<std::uint32_t>(byte) << (8 * i);
  }
  return word;
}

std::string_view MoCatalog::Entry(std::uint32_t table, std::uint32_t index) const {
  const std::size_t at = table + std::size_t{index} * 8;
  const std::uint32_t length = Word(at);
  const std::uint32_t offset = Word(at + 4);
  // The string and the NUL that msgfmt writes after it.
  if (offset >= bytes_.size() || length >= bytes_.size() - offset) return {};
  if (bytes_[offset + length] != '\0') return {};
  return bytes_.substr(offset, length);
}

// msgfmt writes the originals sorted by their bytes: a binary search finds one. The empty text
// is the catalog's header, which translates nothing.
const char* MoCatalog::Find(const char* english) const {
  const std::string_view key(english);
  if (key.empty()) return nullptr;
  std::uint32_t low = 0, high = count_;
  while (low < high) {
    const std::uint32_t middle = low + (high - low) / 2;
    const std::string_view original = Entry(originals_, middle);
    const int order = original.compare(key);
    if (order == 0) {
      const std::string_view translation = Entry(translations_, middle);
      return translation.empty() ? nullptr : translation.data();
    }
    if (order < 0) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return nullptr;
}
