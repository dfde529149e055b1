// A compiled resource file (.res): the records a resource compiler writes, each a header
// (data size, header size, type, name, language, ...) and the resource's data, DWORD-aligned.
// The program's resources are addressed by numeric type and id, as the framework's functions
// take them; records with a type or name given as a string are kept out of the index.
#ifndef HJ212_FRAMEWORK_RES_RES_FILE_H_
#define HJ212_FRAMEWORK_RES_RES_FILE_H_

#include <cstdint>
#include <string>
#include <vector>

#include "byte_reader.h"

namespace afx_res {

// Resource types.
inline constexpr std::uint16_t kRtIcon = 3;
inline constexpr std::uint16_t kRtDialog = 5;
inline constexpr std::uint16_t kRtString = 6;
inline constexpr std::uint16_t kRtGroupIcon = 14;

class ResFile {
 public:
  // False, with nothing indexed, unless all of `data` is well-formed records.
  bool Load(ByteRange data);

  // The data of the first resource of `type` with numeric id `id`, in any language; false
  // if there is none.
  bool Find(std::uint16_t type, std::uint16_t id, ByteRange& data) const;
  // The lowest id of any resource of `type`; false if there is none.
  bool FirstId(std::uint16_t type, std::uint16_t& id) const;

  // String `id` of the string table (blocks of 16, block n holding ids 16(n-1) to 16n-1);
  // false if it is missing or empty, as the platform's LoadString reports both.
  bool LoadString(unsigned id, std::wstring& text) const;

 private:
  struct Entry {
    std::uint16_t type;
    std::uint16_t id;
    ByteRange data;
  };
  std::vector<Entry> entries_;
};

}  // namespace afx_res

#endif  // HJ212_FRAMEWORK_RES_RES_FILE_H_
