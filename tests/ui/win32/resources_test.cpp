// The compiled resources, as the program carries them: the dialog templates field by field
// (sizes and positions in dialog units, styles, texts, control order), the languages, and
// the images of the icon.
#include <gtest/gtest.h>

#include "check_tool_templates.h"  // before <windows.h>, whose macros share its names

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "res/resource.h"
#include "win32/utf8.h"

namespace {

const WORD kChinese = MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED);

// The bytes of resource (type, id) in the Chinese (PRC) language; empty if there is none.
std::vector<std::uint8_t> Resource(const wchar_t* type, UINT id) {
  HRSRC found = FindResourceExW(nullptr, type, MAKEINTRESOURCEW(id), kChinese);
  if (found == nullptr) {
    return {};
  }
  const auto* data = static_cast<const std::uint8_t*>(LockResource(LoadResource(nullptr, found)));
  return std::vector<std::uint8_t>(data, data + SizeofResource(nullptr, found));
}

// Reads the little-endian fields of a DLGTEMPLATEEX in order.
class Reader {
 public:
  explicit Reader(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
  template <typename T>
  T Read() {
    T value{};
    std::memcpy(&value, bytes_.data() + at_, sizeof value);
    at_ += sizeof value;
    return value;
  }
  std::wstring String() {
    std::wstring text;
    for (wchar_t c = Read<wchar_t>(); c != 0; c = Read<wchar_t>()) {
      text += c;
    }
    return text;
  }
  // A name or an ordinal ("#n"); empty if neither.
  std::string NameOrOrdinal() {
    const WORD first = Read<WORD>();
    if (first == 0) {
      return "";
    }
    if (first == 0xFFFF) {
      return "#" + std::to_string(Read<WORD>());
    }
    at_ -= sizeof(WORD);
    return Utf8(String());
  }
  void AlignToDword() { at_ = (at_ + 3) & ~static_cast<std::size_t>(3); }

 private:
  const std::vector<std::uint8_t>& bytes_;
  std::size_t at_ = 0;
};

struct Control {
  int id;
  std::string kind;
  std::string text;
  short x, y, cx, cy;
  DWORD style;
  bool operator==(const Control& o) const {
    return id == o.id && kind == o.kind && text == o.text && x == o.x && y == o.y && cx == o.cx &&
           cy == o.cy && style == o.style;
  }
};

std::ostream& operator<<(std::ostream& os, const Control& c) {
  char style[16];
  std::snprintf(style, sizeof style, "0x%08lX", static_cast<unsigned long>(c.style));
  return os << "{" << c.id << ", " << c.kind << ", \"" << c.text << "\", " << c.x << ", " << c.y
            << ", " << c.cx << " x " << c.cy << ", " << style << "}";
}

struct Dialog {
  DWORD style = 0;
  DWORD ex_style = 0;
  short x = 0, y = 0, cx = 0, cy = 0;
  std::string caption;
  WORD point_size = 0;
  std::string font;
  std::vector<Control> controls;
};

Dialog ReadDialog(UINT id) {
  const std::vector<std::uint8_t> bytes = Resource(RT_DIALOG, id);
  Dialog dialog;
  if (bytes.empty()) {
    ADD_FAILURE() << "no dialog " << id << " in Chinese (PRC)";
    return dialog;
  }
  Reader in(bytes);
  EXPECT_EQ(in.Read<WORD>(), 1) << "DIALOGEX";
  EXPECT_EQ(in.Read<WORD>(), 0xFFFF);
  in.Read<DWORD>();  // help id
  dialog.ex_style = in.Read<DWORD>();
  dialog.style = in.Read<DWORD>();
  const WORD count = in.Read<WORD>();
  dialog.x = in.Read<short>();
  dialog.y = in.Read<short>();
  dialog.cx = in.Read<short>();
  dialog.cy = in.Read<short>();
  EXPECT_EQ(in.NameOrOrdinal(), "") << "menu";
  EXPECT_EQ(in.NameOrOrdinal(), "") << "window class";
  dialog.caption = Utf8(in.String());
  dialog.point_size = in.Read<WORD>();
  in.Read<WORD>();  // weight
  in.Read<BYTE>();  // italic
  in.Read<BYTE>();  // character set
  dialog.font = Utf8(in.String());
  for (WORD i = 0; i < count; ++i) {
    in.AlignToDword();
    in.Read<DWORD>();  // help id
    in.Read<DWORD>();  // extended style
    Control control{};
    control.style = in.Read<DWORD>();
    control.x = in.Read<short>();
    control.y = in.Read<short>();
    control.cx = in.Read<short>();
    control.cy = in.Read<short>();
    control.id = static_cast<int>(in.Read<DWORD>());
    control.kind = in.NameOrOrdinal();
    control.text = in.NameOrOrdinal();
    const WORD extra = in.Read<WORD>();
    for (WORD b = 0; b < extra; ++b) {
      in.Read<BYTE>();
    }
    dialog.controls.push_back(control);
  }
  return dialog;
}

std::string Ordinal(unsigned ordinal) { return "#" + std::to_string(ordinal); }

// The designed template as this reader gives it: a predefined class and an image by their
// ordinals, as the control statements store them, not by names; texts in UTF-8.
void ExpectAsDesigned(const ui_test::DesignedDialog& designed) {
  const Dialog dialog = ReadDialog(designed.id);
  EXPECT_EQ(ui_test::FrameOf(dialog), ui_test::FrameOf(designed));
  EXPECT_EQ(dialog.caption, Utf8(designed.caption));
  EXPECT_EQ(dialog.font, Utf8(designed.face));
  std::vector<Control> expected;
  for (const ui_test::DesignedControl& c : designed.controls) {
    expected.push_back({c.id, Ordinal(c.window_class),
                        c.image != 0 ? Ordinal(c.image) : Utf8(c.text), static_cast<short>(c.x),
                        static_cast<short>(c.y), static_cast<short>(c.cx), static_cast<short>(c.cy),
                        c.style});
  }
  EXPECT_EQ(dialog.controls, expected);
}

TEST(Resources, CalculatorTemplateIsAsDesigned) { ExpectAsDesigned(ui_test::kCalculatorTemplate); }

TEST(Resources, AboutBoxTemplateIsAsDesigned) { ExpectAsDesigned(ui_test::kAboutBoxTemplate); }

TEST(Resources, EveryResourceIsInChinesePrc) {
  const std::pair<const wchar_t*, UINT> resources[] = {
      {RT_DIALOG, IDD_ABOUTBOX},
      {RT_DIALOG, IDD_CHECKTOOL_DIALOG},
      {RT_STRING, IDS_ABOUTBOX / 16 + 1},
      {RT_GROUP_ICON, IDR_MAINFRAME},
      {RT_VERSION, 1},
      {RT_MANIFEST, 1},
  };
  for (const auto& [type, id] : resources) {
    EXPECT_FALSE(Resource(type, id).empty()) << "resource " << id;
  }
}

// An entry of an icon group (GRPICONDIRENTRY): the side in pixels, bits per pixel, the id of
// the RT_ICON resource that holds the image.
struct IconEntry {
  int side;
  int bits;
  UINT id;
};

std::vector<IconEntry> IconGroup(UINT id) {
  const std::vector<std::uint8_t> group = Resource(RT_GROUP_ICON, id);
  EXPECT_GE(group.size(), 6u);
  const auto count = group.size() < 6 ? 0 : static_cast<std::size_t>(group[4] | group[5] << 8);
  EXPECT_EQ(group.size(), 6 + 14 * count);
  std::vector<IconEntry> entries;
  for (std::size_t i = 0; i < count && 6 + 14 * (i + 1) <= group.size(); ++i) {
    const std::uint8_t* entry = group.data() + 6 + 14 * i;
    EXPECT_EQ(entry[0], entry[1]) << "square";
    const int side = entry[0] == 0 ? 256 : entry[0];  // a byte: 0 stands for 256
    entries.push_back(
        {side, entry[6] | entry[7] << 8, static_cast<UINT>(entry[12] | entry[13] << 8)});
  }
  return entries;
}

constexpr int kAlphaSides[] = {16, 20, 24, 32, 40, 48, 64, 256};

// The classic images for displays of 16 and 256 colours and for masks only, and 32-bit
// images with alpha at each size that the title bar, the taskbar and Explorer use at 100 to
// 200 % scaling.
TEST(Resources, IconHasTheClassicImagesAndAnAlphaImageForEveryScale) {
  std::set<std::pair<int, int>> images;  // side, bits per pixel
  for (const IconEntry& entry : IconGroup(IDR_MAINFRAME)) {
    images.insert({entry.side, entry.bits});
  }
  std::set<std::pair<int, int>> expected = {{48, 4},  {48, 8}, {48, 24}, {32, 4}, {32, 8},
                                            {32, 24}, {16, 4}, {16, 8},  {16, 24}};
  for (int side : kAlphaSides) {
    expected.insert({side, 32});
  }
  EXPECT_EQ(images, expected);
}

// What the system makes of the group: at each of those sizes it picks the 32-bit image of
// exactly that size, and it loads the 256 px one, which is a PNG file.
TEST(Resources, SystemPicksTheAlphaImageOfEachSize) {
  const std::vector<IconEntry> entries = IconGroup(IDR_MAINFRAME);
  std::vector<std::uint8_t> group = Resource(RT_GROUP_ICON, IDR_MAINFRAME);
  ASSERT_FALSE(group.empty());
  for (int side : kAlphaSides) {
    SCOPED_TRACE(side);
    const int id = LookupIconIdFromDirectoryEx(group.data(), TRUE, side, side, LR_DEFAULTCOLOR);
    int chosen_side = 0, chosen_bits = 0;
    for (const IconEntry& entry : entries) {
      if (entry.id == static_cast<UINT>(id)) {
        chosen_side = entry.side;
        chosen_bits = entry.bits;
      }
    }
    EXPECT_EQ(chosen_side, side);
    EXPECT_EQ(chosen_bits, 32);
  }

  UINT png_id = 0;
  for (const IconEntry& entry : entries) {
    png_id = entry.side == 256 ? entry.id : png_id;
  }
  const std::vector<std::uint8_t> png = Resource(RT_ICON, png_id);
  ASSERT_GE(png.size(), 8u);
  EXPECT_EQ(std::string(png.begin(), png.begin() + 8), "\x89PNG\r\n\x1A\n");
  HICON icon = static_cast<HICON>(LoadImageW(
      GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_MAINFRAME), IMAGE_ICON, 256, 256, 0));
  ASSERT_NE(icon, nullptr);
  ICONINFO info{};
  ASSERT_TRUE(GetIconInfo(icon, &info));
  BITMAP colour{};
  EXPECT_NE(GetObjectW(info.hbmColor, sizeof colour, &colour), 0);
  EXPECT_EQ(colour.bmWidth, 256);
  EXPECT_EQ(colour.bmHeight, 256);
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  DestroyIcon(icon);
}

}  // namespace
