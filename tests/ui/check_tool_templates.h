// The program's two dialog templates as ui/res/check_tool.rc designs them and the resource
// compiler stores them: the dialog's own fields, then each control in template order, with
// its position and size in dialog units and its whole style (the statement's defaults
// included). The Windows API's view of the compiled resources and the framework's resource
// reader are both held to this one table.
//
// Include it before <windows.h>: its constants are the framework's (win_types.h).
#ifndef HJ212_TESTS_UI_CHECK_TOOL_TEMPLATES_H_
#define HJ212_TESTS_UI_CHECK_TOOL_TEMPLATES_H_

#include <cstdint>
#include <ostream>
#include <vector>

#include "res/resource.h"
#include "win_types.h"

namespace ui_test {

// The predefined window classes, by the ordinals that the control statements store.
inline constexpr std::uint16_t kButtonOrdinal = 0x0080;
inline constexpr std::uint16_t kEditOrdinal = 0x0081;
inline constexpr std::uint16_t kStaticOrdinal = 0x0082;

struct DesignedControl {
  int id;
  std::uint16_t window_class;  // an ordinal above
  int x, y, cx, cy;
  std::uint32_t style;
  const wchar_t* text;
  std::uint16_t image;  // the icon resource an image control names instead of a text; else 0
};

struct DesignedDialog {
  unsigned id;
  std::uint32_t style;
  std::uint32_t ex_style;
  int x, y, cx, cy;
  const wchar_t* caption;
  int point_size;
  const wchar_t* face;
  std::vector<DesignedControl> controls;
};

inline const DesignedDialog kCalculatorTemplate = {
    IDD_CHECKTOOL_DIALOG,
    0x90C800C8,
    0x00040000,
    0,
    0,
    319,
    117,
    L"CRC校验工具",
    9,
    L"MS Shell Dlg",
    {
        {IDOK, kButtonOrdinal, 200, 95, 50, 16, 0x50010001, L"计算", 0},
        {IDCANCEL, kButtonOrdinal, 262, 95, 50, 16, 0x50010000, L"退出", 0},
        {IDC_INPUT, kEditOrdinal, 7, 21, 305, 72, 0x509100C4, L"", 0},
        {IDC_STATIC, kStaticOrdinal, 7, 103, 26, 8, 0x50020000, L"CRC结果", 0},
        {IDC_RESULT, kEditOrdinal, 38, 97, 35, 14, 0x50810880, L"", 0},
        {IDC_STATIC, kStaticOrdinal, 120, 7, 192, 8, 0x50020000,
         L"HJ/T212校验工具（版权所有 © 2012 Velquor）", 0},
    },
};

inline const DesignedDialog kAboutBoxTemplate = {
    IDD_ABOUTBOX,
    0x80C800C8,
    0,
    0,
    0,
    235,
    55,
    L"关于 Velquor",
    9,
    L"MS Shell Dlg",
    {
        {IDC_STATIC, kStaticOrdinal, 11, 17, 20, 20, 0x50000003, L"", IDR_MAINFRAME},
        {IDC_STATIC, kStaticOrdinal, 40, 10, 119, 8, 0x50020080, L"Velquor Version 1.0", 0},
        {IDC_STATIC, kStaticOrdinal, 40, 25, 119, 8, 0x50020000, L"版权所有 (C) 2012", 0},
        {IDOK, kButtonOrdinal, 178, 7, 50, 16, 0x50030001, L"确定", 0},
    },
};

// The dialog's fields that every reader of templates gives under the same names, so that a
// test compares them in one step and prints them all when they differ.
struct TemplateFrame {
  std::uint32_t style;
  std::uint32_t ex_style;
  int x, y, cx, cy;
  int point_size;
  bool operator==(const TemplateFrame& o) const {
    return style == o.style && ex_style == o.ex_style && x == o.x && y == o.y && cx == o.cx &&
           cy == o.cy && point_size == o.point_size;
  }
};

inline std::ostream& operator<<(std::ostream& os, const TemplateFrame& f) {
  return os << std::hex << std::showbase << "{style " << f.style << ", ex_style " << f.ex_style
            << std::dec << std::noshowbase << ", " << f.x << ", " << f.y << ", " << f.cx << " x "
            << f.cy << ", " << f.point_size << " pt}";
}

template <typename Dialog>
TemplateFrame FrameOf(const Dialog& dialog) {
  return {dialog.style, dialog.ex_style, dialog.x,         dialog.y,
          dialog.cx,    dialog.cy,       dialog.point_size};
}

}  // namespace ui_test

#endif  // HJ212_TESTS_UI_CHECK_TOOL_TEMPLATES_H_
