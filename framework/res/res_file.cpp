/*
 * Indexes the records of a compiled resource file and looks them up by numeric type and id. Load
 * walks the records once and keeps ranges that point into the caller's bytes, which must therefore
 * outlive the index. LoadString builds on Find and then walks the strings inside the block it
 * returns.
 */
#include "res_file.h"

#include "utf16.h"

namespace afx_res {

bool ResFile::Load(ByteRange data) {
  entries_.clear();
  std::vector<Entry> entries;
  ByteReader file(data);
  while (file.ok() && file.remaining() > 0) {
    const std::size_t start = file.offset();
    const std::uint32_t data_size = file.U32();
    const std::uint32_t header_size = file.U32();
    const NameOrOrdinal type = file.ReadNameOrOrdinal();
    const NameOrOrdinal name = file.ReadNameOrOrdinal();
    // The header size counts from `start`, both size fields included; a smaller value would make
    // the subtraction below wrap around.
    if (!file.ok() || header_size < file.offset() - start) {
      return false;
    }
    // The rest of the header (version, flags, language, characteristics) is not needed: the
    // program's resources are all of one language.
    file.Take(start + header_size - file.offset());
    const ByteRange bytes = file.Take(data_size);
    file.AlignTo4();
    // The file opens with an empty record (type 0) that marks it as 32-bit.
    if (file.ok() && type.is_ordinal && name.is_ordinal && type.ordinal != 0) {
      entries.push_back({type.ordinal, name.ordinal, bytes});
    }
  }
  if (!file.ok()) {
    return false;
  }
  entries_ = std::move(entries);
  return true;
}

bool ResFile::Find(std::uint16_t type, std::uint16_t id, ByteRange& data) const {
  for (const Entry& entry : entries_) {
    if (entry.type == type && entry.id == id) {
      data = entry.data;
      return true;
    }
  }
  return false;
}

bool ResFile::FirstId(std::uint16_t type, std::uint16_t& id) const {
  bool found = false;
  for (const Entry& entry : entries_) {
    // `found` keeps the caller's initial `id` out of the comparison.
    if (entry.type == type && (!found || entry.id < id)) {
      id = entry.id;
      found = true;
    }
  }
  return found;
}

bool ResFile::LoadString(unsigned id, std::wstring& text) const {
  ByteRange block;
  // Id 100 is in block 7 (100 / 16 + 1), after four strings (100 % 16). The range check keeps the
  // cast from wrapping to another block.
  if (id > 0xFFFF || !Find(kRtString, static_cast<std::uint16_t>(id / 16 + 1), block)) {
    return false;
  }
  ByteReader reader(block);
  for (unsigned index = 0; index < id % 16; ++index) {
    // Lengths are in UTF-16 units, hence two bytes each.
    reader.Take(reader.U16() * std::size_t{2});
  }
  std::u16string units(reader.U16(), u'\0');
  for (char16_t& unit : units) {
    unit = reader.U16();
  }
  if (!reader.ok() || units.empty()) {
    return false;
  }
  text = afx_utf16::WideFromUtf16(units.data(), units.size());
  return true;
}

}  // namespace afx_res
