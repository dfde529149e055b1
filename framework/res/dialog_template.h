// Extended dialog templates (DIALOGEX: DLGTEMPLATEEX followed by DLGITEMTEMPLATEEX items),
// as the resource compiler writes them. Positions and sizes are in dialog units.
#ifndef HJ212_FRAMEWORK_RES_DIALOG_TEMPLATE_H_
#define HJ212_FRAMEWORK_RES_DIALOG_TEMPLATE_H_

#include <cstdint>
#include <string>
#include <vector>

#include "byte_reader.h"

namespace afx_res {

// Predefined window classes, as ordinals.
inline constexpr std::uint16_t kButtonClass = 0x0080;
inline constexpr std::uint16_t kEditClass = 0x0081;
inline constexpr std::uint16_t kStaticClass = 0x0082;

struct DialogItemTemplate {
  std::uint32_t style = 0;
  std::uint32_t ex_style = 0;
  int x = 0, y = 0, cx = 0, cy = 0;
  int id = 0;
  NameOrOrdinal window_class;  // an ordinal above, or a class name
  NameOrOrdinal title;         // the text, or the ordinal of an image resource
};

struct DialogTemplate {
  std::uint32_t style = 0;
  std::uint32_t ex_style = 0;
  int x = 0, y = 0, cx = 0, cy = 0;
  std::wstring caption;
  bool has_font = false;  // DS_SETFONT: the five font fields below are present
  int point_size = 0;
  int weight = 0;
  bool italic = false;
  std::wstring face;
  std::vector<DialogItemTemplate> items;
};

// False unless `data` is a complete extended template. A dialog with a menu bar or a window
// class of its own is refused too: this backend builds neither.
bool ParseDialogTemplate(ByteRange data, DialogTemplate& dialog);

}  // namespace afx_res

#endif  // HJ212_FRAMEWORK_RES_DIALOG_TEMPLATE_H_
