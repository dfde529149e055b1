// Extended dialog templates as the resource compiler writes them: the program's two dialogs,
// and templates this backend refuses.
#include "dialog_template.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "byte_builder.h"
#include "check_tool_templates.h"
#include "compiled_resources.h"
#include "res/resource.h"

namespace res_test {
namespace {

using afx_res::DialogItemTemplate;
using afx_res::DialogTemplate;
using ui_test::DesignedControl;
using ui_test::DesignedDialog;

afx_res::ByteRange TemplateData(unsigned id) {
  afx_res::ByteRange data;
  EXPECT_TRUE(
      afx_res::ProgramResources().Find(afx_res::kRtDialog, static_cast<std::uint16_t>(id), data));
  return data;
}

void ExpectItems(const DialogTemplate& dialog, const std::vector<DesignedControl>& expected) {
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
    if (expected[i].image != 0) {
      ASSERT_TRUE(item.title.is_ordinal) << "an image control names its image by number";
      EXPECT_EQ(item.title.ordinal, expected[i].image);
    } else {
      EXPECT_FALSE(item.title.is_ordinal);
      EXPECT_EQ(item.title.text, expected[i].text);
    }
  }
}

void ExpectAsDesigned(const DesignedDialog& designed) {
  DialogTemplate dialog;
  ASSERT_TRUE(afx_res::ParseDialogTemplate(TemplateData(designed.id), dialog));
  EXPECT_EQ(ui_test::FrameOf(dialog), ui_test::FrameOf(designed));
  EXPECT_EQ(dialog.caption, designed.caption);
  EXPECT_TRUE(dialog.has_font);
  EXPECT_EQ(dialog.face, designed.face);
  ExpectItems(dialog, designed.controls);
}

TEST(DialogTemplate, CalculatorIsAsDesigned) { ExpectAsDesigned(ui_test::kCalculatorTemplate); }

TEST(DialogTemplate, AboutBoxIsAsDesigned) { ExpectAsDesigned(ui_test::kAboutBoxTemplate); }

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
