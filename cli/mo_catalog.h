// A compiled gettext catalog (msgfmt's .mo file) read from memory, for where no gettext runtime
// is: hj212crc.exe carries its catalog as a resource. The same file that gettext reads on POSIX,
// made from the same po/zh_CN.po, so both platforms show the same translations.
#ifndef HJ212_CLI_MO_CATALOG_H_
#define HJ212_CLI_MO_CATALOG_H_

#include <cstdint>
#include <string_view>

class MoCatalog {
 public:
  // `bytes` must outlive the catalog. A file that is not a well-formed catalog of either byte
  // order translates nothing.
  explicit MoCatalog(std::string_view bytes);

  // The translation of `english`, or null when the catalog has none.
  const char* Find(const char* english) const;

  bool empty() const { return count_ == 0; }

 private:
  std::uint32_t Word(std::size_t at) const;
  // The string of entry `index` in the table at `table`, or an empty view if it lies outside.
  std::string_view Entry(std::uint32_t table, std::uint32_t index) const;

  std::string_view bytes_;
  bool swapped_ = false;
  std::uint32_t count_ = 0;
  std::uint32_t originals_ = 0;
  std::uint32_t translations_ = 0;
};

#endif  // HJ212_CLI_MO_CATALOG_H_
