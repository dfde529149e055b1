/*
 * Turns the bytes of an extended dialog template into a DialogTemplate. One reader runs through
 * the header, the optional font block and then the items, so each field must be read in stored
 * order, even those that are dropped.
 */
#include "dialog_template.h"

namespace afx_res {

namespace {

constexpr std::uint32_t kDsSetFont = 0x40;

bool IsNone(const NameOrOrdinal& name) { return !name.is_ordinal && name.text.empty(); }

DialogItemTemplate ParseItem(ByteReader& reader) {
  // Alignment counts from the start of the template's data, so the range must begin exactly there.
  reader.AlignTo4();
  DialogItemTemplate item;
  reader.U32();  // help id
  item.ex_style = reader.U32();
  item.style = reader.U32();
  item.x = reader.I16();
  item.y = reader.I16();
  item.cx = reader.I16();
  item.cy = reader.I16();
  item.id = static_cast<std::int32_t>(reader.U32());
  item.window_class = reader.ReadNameOrOrdinal();
  item.title = reader.ReadNameOrOrdinal();
  // The count is in bytes; skipping them leaves the reader where the next item's alignment starts.
  reader.Take(reader.U16());  // creation data, for the control's WM_CREATE
  return item;
}

}  // namespace

bool ParseDialogTemplate(ByteRange data, DialogTemplate& dialog) {
  ByteReader reader(data);
  DialogTemplate result;
  const std::uint16_t version = reader.U16();
  const std::uint16_t signature = reader.U16();
  if (version != 1 || signature != 0xFFFF) {
    return false;  // not the extended form
  }
  reader.U32();  // help id
  result.ex_style = reader.U32();
  result.style = reader.U32();
  const std::uint16_t count = reader.U16();
  result.x = reader.I16();
  result.y = reader.I16();
  result.cx = reader.I16();
  result.cy = reader.I16();
  const NameOrOrdinal menu = reader.ReadNameOrOrdinal();
  const NameOrOrdinal window_class = reader.ReadNameOrOrdinal();
  if (!IsNone(menu) || !IsNone(window_class)) {
    return false;
  }
  result.caption = reader.String();
  // The font fields are stored only with this bit set; reading them without it would misplace the
  // items.
  if (result.style & kDsSetFont) {
    result.has_font = true;
    result.point_size = reader.U16();
    result.weight = reader.U16();
    result.italic = reader.U8() != 0;
    reader.U8();  // character set
    result.face = reader.String();
  }
  // Stops early when the data ends before `count` items are read.
  for (std::uint16_t i = 0; i < count && reader.ok(); ++i) {
    result.items.push_back(ParseItem(reader));
  }
  if (!reader.ok()) {
    return false;
  }
  // Assigned only on success, so a refused template leaves the caller's `dialog` unchanged.
  dialog = std::move(result);
  return true;
}

}  // namespace afx_res
