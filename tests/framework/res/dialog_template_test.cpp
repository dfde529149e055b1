// Extended dialog templates as the resource compiler writes them: the program's two dialogs,
// and templates this backend refuses.
#include "dialog_template.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "byte_builder.h"
#include "compiled_resources.h"
#include "res/resource.h"
#include "win_types.h"

namespace res_test {
namespace {

using afx_res::DialogItemTemplate;
using afx_res::DialogTemplate;
using afx_res::kButtonClass;
using afx_res::kEditClass;
using afx_res::kStaticClass;

afx_res::ByteRange TemplateData(unsigned id) {
  afx_res::ByteRange data;
  EXPECT_TRUE(
      afx_res::ProgramResources().Find(afx_res::kRtDialog, static_cast<std::uint16_t>(id), data));
  return data;
}

struct ItemCase {
  int id;
  std::uint16_t window_class;  // a predefined class, by its ordinal
  int x, y, cx, cy;
  std::uint32_t style;
  std::wstring text;
};

void ExpectItems(const DialogTemplate& dialog, const std::vector<ItemCase>& expected) {
  ASSERT_EQ(dialog.items.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("control " + std::to_string(i + 1));
    const DialogItemTemplate& item = dialog.items[i];
    EXPECT_EQ(item.id, expected[i].id);
    EXPECT_TRUE(item.window_class.is_ordinal) << "the resource compiler's form of the class";
    EXPECT_EQ(item.window_class.ordinal, expected[i].window_class);
    EXPECT_EQ(item.x, expected[i].x);
    EXPECT_EQ(item.y, expected[i].y);
    EXPECT_EQ(item.cx, expected[i].cx);
    EXPECT_EQ(item.cy, expected[i].cy);
    EXPECT_EQ(item.style, expected[i].style);
    if (!item.title.is_ordinal) {
      EXPECT_EQ(item.title.text.substr(0, expected[i].text.size()), expected[i].text);
    }
  }
}

TEST(DialogTemplate, CalculatorIsAsDesigned) {
  DialogTemplate dialog;
  ASSERT_TRUE(afx_res::ParseDialogTemplate(TemplateData(IDD_CHECKTOOL_DIALOG), dialog));
  EXPECT_EQ(dialog.caption, L"CRC校验工具");
  EXPECT_EQ(dialog.style, 0x90C800C8u);
  EXPECT_EQ(dialog.ex_style, 0x00040000u);
  EXPECT_EQ(dialog.cx, 319);
  EXPECT_EQ(dialog.cy, 117);
  EXPECT_TRUE(dialog.has_font);
  EXPECT_EQ(dialog.point_size, 9);
  EXPECT_EQ(dialog.face, L"MS Shell Dlg");
  ExpectItems(dialog,
              {{IDOK, kButtonClass, 200, 95, 50, 16, 0x50010001, L"计算"},
               {IDCANCEL, kButtonClass, 262, 95, 50, 16, 0x50010000, L"退出"},
               {IDC_INPUT, kEditClass, 7, 21, 305, 72, 0x50910084, L""},
               {IDC_STATIC, kStaticClass, 7, 103, 26, 8, 0x50020000, L"CRC结果"},
               {IDC_RESULT, kEditClass, 38, 97, 35, 14, 0x50810880, L""},
               {IDC_STATIC, kStaticClass, 120, 7, 192, 8, 0x50020000, L"HJ/T212校验工具（"}});
}

TEST(DialogTemplate, AboutBoxIsAsDesigned) {
  DialogTemplate dialog;
  ASSERT_TRUE(afx_res::ParseDialogTemplate(TemplateData(IDD_ABOUTBOX), dialog));
  EXPECT_EQ(dialog.caption, L"关于 Velquor");
  EXPECT_EQ(dialog.style, 0x80C800C8u);
  EXPECT_EQ(dialog.ex_style, 0u);
  EXPECT_EQ(dialog.cx, 235);
  EXPECT_EQ(dialog.cy, 55);
  ExpectItems(dialog,
              {{IDC_STATIC, kStaticClass, 11, 17, 20, 20, 0x50000003, L""},
               {IDC_STATIC, kStaticClass, 40, 10, 119, 8, 0x50020080, L"Velquor Version 1.0"},
               {IDC_STATIC, kStaticClass, 40, 25, 119, 8, 0x50020000, L"版权所有 (C) 2012"},
               {IDOK, kButtonClass, 178, 7, 50, 16, 0x50030001, L"确定"}});
  ASSERT_TRUE(dialog.items[0].title.is_ordinal) << "the icon control names its icon by number";
  EXPECT_EQ(dialog.items[0].title.ordinal, IDR_MAINFRAME);
}

TEST(DialogTemplate, TemplateCutAnywhereIsRefused) {
  const afx_res::ByteRange data = TemplateData(IDD_CHECKTOOL_DIALOG);
  for (std::size_t length = 0; length < data.size; ++length) {
    DialogTemplate dialog;
    EXPECT_FALSE(afx_res::ParseDialogTemplate({data.data, length}, dialog)) << length;
  }
}

// A template without controls or font: version and signature, help id, styles, no items,
// position and size, then the menu and window class fields given, and the caption.
Bytes Template(unsigned version, unsigned signature, void (*menu_and_class)(Bytes&)) {
  Bytes bytes;
  bytes.U16(version).U16(signature).U32(0).U32(0).U32(0x80C80000).U16(0);
  bytes.U16(0).U16(0).U16(100).U16(50);
  menu_and_class(bytes);
  bytes.Utf16(u"caption");
  return bytes;
}

struct RefusedCase {
  const char* name;
  Bytes bytes;
};

class RefusedTemplate : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedTemplate, IsNotBuilt) {
  DialogTemplate dialog;
  EXPECT_FALSE(afx_res::ParseDialogTemplate(GetParam().bytes.Range(), dialog));
}

INSTANTIATE_TEST_SUITE_P(
    DialogTemplate, RefusedTemplate,
    ::testing::Values(
        RefusedCase{"OldFormat", Template(0, 0, [](Bytes& b) { b.U16(0).U16(0); })},
        RefusedCase{"MenuBar", Template(1, 0xFFFF, [](Bytes& b) { b.Ordinal(200).U16(0); })},
        RefusedCase{"OwnWindowClass", Template(1, 0xFFFF, [](Bytes& b) { b.U16(0).Utf16(u"X"); })}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

TEST(DialogTemplate, TemplateWithoutMenuOrClassIsRead) {
  DialogTemplate dialog;
  ASSERT_TRUE(afx_res::ParseDialogTemplate(
      Template(1, 0xFFFF, [](Bytes& b) { b.U16(0).U16(0); }).Range(), dialog));
  EXPECT_EQ(dialog.caption, L"caption");
  EXPECT_FALSE(dialog.has_font);
  EXPECT_TRUE(dialog.items.empty());
}

}  // namespace
}  // namespace res_test
