// libFuzzer target: the reader of compiled resources on any bytes, read as the desktop program
// reads its own at start-up: the records indexed, each dialog template parsed, the strings of
// the string table loaded, each icon group's directory read and its images looked up. The
// sanitizers catch a read outside the input; what the reader hands back must lie within it.
//
// The first byte picks what the rest is: a whole .res file, or one resource (a dialog template,
// a block of the string table, an icon group's directory) that the target wraps in a record of
// its own, so that the fuzzer reaches each parser without first finding the record format.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "byte_builder.h"
#include "byte_reader.h"
#include "dialog_template.h"
#include "res_file.h"

namespace {

using afx_res::ByteRange;
using afx_res::ResFile;

// The ids looked up of each type: the program's own are small, and the fuzzer finds the
// comparisons with them.
constexpr unsigned kIds = 32;

struct Input {
  const std::uint8_t* begin;
  const std::uint8_t* end;

  void RequireWithin(ByteRange range) const {
    if (range.size > 0 && (range.data < begin || range.data + range.size > end)) std::abort();
  }
};

// The opening empty record, then `data` as resource `type` 1 and, for an icon group, a
// two-byte image 1 for it to name.
std::vector<std::uint8_t> Wrapped(std::uint16_t type, const std::uint8_t* data, std::size_t size) {
  res_test::Bytes file;
  const auto record = [&file](unsigned type, const std::vector<std::uint8_t>& bytes) {
    file.U32(static_cast<std::uint32_t>(bytes.size())).U32(32).Ordinal(type).Ordinal(1);
    file.U32(0).U16(0x1030).U16(0x0804).U32(0).U32(0).Append(bytes).Align4();
  };
  record(0, {});
  record(type, std::vector<std::uint8_t>(data, data + size));
  if (type == afx_res::kRtGroupIcon) record(afx_res::kRtIcon, {0, 0});
  return file.data();
}

void ReadDialogs(const ResFile& file, const Input& input) {
  for (unsigned id = 0; id < kIds; ++id) {
    ByteRange data;
    afx_res::DialogTemplate dialog;
    if (!file.Find(afx_res::kRtDialog, static_cast<std::uint16_t>(id), data)) continue;
    input.RequireWithin(data);
    if (afx_res::ParseDialogTemplate(data, dialog) && dialog.items.size() * 24 > data.size) {
      std::abort();  // each item takes at least 24 bytes
    }
  }
}

// Every string of every block present: block n holds strings 16(n-1) to 16n-1.
void ReadStrings(const ResFile& file, const Input& input) {
  for (unsigned block = 1; block <= kIds; ++block) {
    ByteRange data;
    if (!file.Find(afx_res::kRtString, static_cast<std::uint16_t>(block), data)) continue;
    input.RequireWithin(data);
    for (unsigned id = (block - 1) * 16; id < block * 16; ++id) {
      std::wstring text;
      if (file.LoadString(id, text) && (text.empty() || text.size() * 2 > data.size)) {
        std::abort();
      }
    }
  }
}

// As the backend reads a group: a count, then for each image 12 bytes it takes from the image
// itself and the image's id.
void ReadIconGroups(const ResFile& file, const Input& input) {
  for (unsigned id = 0; id < kIds; ++id) {
    ByteRange group;
    if (!file.Find(afx_res::kRtGroupIcon, static_cast<std::uint16_t>(id), group)) continue;
    input.RequireWithin(group);
    afx_res::ByteReader reader(group);
    reader.U16();
    reader.U16();
    const std::uint16_t count = reader.U16();
    for (std::uint16_t i = 0; i < count && reader.ok(); ++i) {
      reader.Take(12);
      ByteRange image;
      if (reader.ok() && file.Find(afx_res::kRtIcon, reader.U16(), image)) {
        input.RequireWithin(image);
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static constexpr std::uint16_t kWrappedTypes[] = {afx_res::kRtDialog, afx_res::kRtString,
                                                    afx_res::kRtGroupIcon};
  const unsigned pick = data[0] % 4;
  std::vector<std::uint8_t> bytes(data + 1, data + size);
  if (pick > 0) bytes = Wrapped(kWrappedTypes[pick - 1], data + 1, size - 1);
  const Input input{bytes.data(), bytes.data() + bytes.size()};

  ResFile file;
  const bool loaded = file.Load({bytes.data(), bytes.size()});
  std::uint16_t first = 0;
  const bool any_dialog = file.FirstId(afx_res::kRtDialog, first);
  if (!loaded) {
    // A record of the target's own always loads; a file that does not load indexes nothing.
    if (pick > 0 || any_dialog) std::abort();
    return 0;
  }
  ByteRange dialog;
  if (any_dialog && !file.Find(afx_res::kRtDialog, first, dialog)) std::abort();
  ReadDialogs(file, input);
  ReadStrings(file, input);
  ReadIconGroups(file, input);
  return 0;
}
