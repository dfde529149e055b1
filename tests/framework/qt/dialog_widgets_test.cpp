// The program's dialogs as Qt widgets: what the templates' styles become here, and what the
// dialog manager does that Qt does not do by itself.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

#include "backend.h"
#include "calculator.h"
#include "dialog_manager/dialog_box.h"
#include "dialog_manager/dialog_from_template.h"
#include "driver.h"
#include "qt_internal.h"

namespace qt_backend_test {
namespace {

using ui_test::Driver;
using ui_test::Key;
using ui_test::RunCalculator;

QWidget* Window(const Driver& ui) { return afx_qt::WidgetOf(ui.Active()); }

template <typename Widget>
Widget* ControlOf(const Driver& ui, int id) {
  auto* control = qobject_cast<Widget*>(afx_qt::DialogOf(ui.Active())->Control(id));
  EXPECT_NE(control, nullptr);
  return control;
}

// With the font that "MS Shell Dlg" stands for here, every static text must show whole, on
// the one line its template gives it: a wider or taller font would cut it.
void ExpectFixedSizeAndWholeTexts(const QWidget& window) {
  EXPECT_EQ(window.minimumSize(), window.maximumSize()) << "the dialog cannot be resized";
  for (const QLabel* label : window.findChildren<QLabel*>()) {
    if (label->text().isEmpty()) {
      continue;
    }
    const QFontMetrics metrics(label->font());
    EXPECT_LE(metrics.horizontalAdvance(label->text()), label->width())
        << label->text().toStdString();
    EXPECT_LE(metrics.height(), label->height()) << label->text().toStdString();
  }
}

TEST(DialogWidgets, BothDialogsAreFixedInSizeAndShowTheirTextsWhole) {
  Driver ui;
  ui.Then([&] {
      ExpectFixedSizeAndWholeTexts(*Window(ui));
      ui.SysCommand(IDM_ABOUTBOX);
    })
      .Then([&] {
        ExpectFixedSizeAndWholeTexts(*Window(ui));
        ui.Press(Key::kEscape);
      })
      .Then([&] { ui.Press(Key::kEscape); });
  EXPECT_EQ(RunCalculator(), IDCANCEL);
}

TEST(DialogWidgets, InputKeepsALongLineOnOneLineAndScrollsSideways) {
  Driver ui;
  ui.Then([&] {
      ui.Focus(IDC_INPUT);
      ui.Paste(std::string(400, 'x'));
    }).Then([&] {
    auto* input = ControlOf<QPlainTextEdit>(ui, IDC_INPUT);
    EXPECT_EQ(input->document()->blockCount(), 1);
    EXPECT_GT(input->horizontalScrollBar()->maximum(), 0) << "the line was wrapped";
    EXPECT_GT(input->horizontalScrollBar()->value(), 0) << "the caret is out of sight";
    EXPECT_FALSE(input->verticalScrollBar()->isVisible());
    ui.Press(Key::kEscape);
  });
  EXPECT_EQ(RunCalculator(), IDCANCEL);
}

// Qt's edit takes Shift+Enter as a line break of its own (U+2028); the platform's dialog
// manager presses the default button.
TEST(DialogWidgets, ShiftEnterComputesAndBreaksNoLine) {
  Driver ui;
  ui.Then([&] {
      ui.Focus(IDC_INPUT);
      ui.Type("abc");
    }).Then([&] {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(ui.Text(IDC_INPUT), "abc");
    EXPECT_EQ(ui.Text(IDC_RESULT), "D701");
    ui.Press(Key::kEscape);
  });
  EXPECT_EQ(RunCalculator(), IDCANCEL);
}

// The dialog manager selects an edit's text when Tab brings the focus to it, so that what is
// typed next replaces it.
TEST(DialogWidgets, TabIntoTheInputSelectsItsText) {
  Driver ui;
  ui.Then([&] {
      ui.Focus(IDC_INPUT);
      ui.Type("abc");
    })
      .Then([&] { ui.Press(Key::kShiftTab); })
      .Then([&] { ui.Press(Key::kTab); })
      .Then([&] {
        ASSERT_EQ(ui.FocusedId(), IDC_INPUT);
        EXPECT_EQ(ControlOf<QPlainTextEdit>(ui, IDC_INPUT)->textCursor().selectedText(), "abc");
        ui.Type("x");
      })
      .Then([&] {
        EXPECT_EQ(ui.Text(IDC_INPUT), "x");
        ui.Press(Key::kEscape);
      });
  EXPECT_EQ(RunCalculator(), IDCANCEL);
}

// Qt's plain text of a document has spaces for no-break spaces; the value shown was that of
// a text with a space, which code page 936 does not even need to represent.
TEST(DialogWidgets, RegressionNoBreakSpaceReadAsASpace) {
  Driver ui;
  ui.Then([&] {
      ui.Focus(IDC_INPUT);
      ui.Paste("a\u00A0b");
    })
      .Then([&] { ui.Click(IDOK); })
      .Then([&] {
        EXPECT_NE(ui.MessageText().find("U+00A0"), std::string::npos) << ui.MessageText();
        ui.Click(IDOK);
      })
      .Then([&] {
        EXPECT_EQ(ui.Text(IDC_RESULT), "");
        EXPECT_EQ(ui.Text(IDC_INPUT), "a\u00A0b");
        ui.Press(Key::kEscape);
      });
  EXPECT_EQ(RunCalculator(), IDCANCEL);
}

// The icon at the system's icon size, over the erased background, in the middle of the
// client area: what OnPaint draws while the window is minimized.
TEST(DialogWidgets, MinimizedCalculatorPaintsItsIconInTheMiddle) {
  Driver ui;
  ui.Then([&] {
    QWidget* window = Window(ui);
    window->showMinimized();
    ASSERT_TRUE(window->isMinimized());
    QImage shown(window->size(), QImage::Format_ARGB32_Premultiplied);
    shown.fill(Qt::magenta);
    window->render(&shown, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    window->showNormal();

    const int side = afx_backend::SystemMetric(SM_CXICON);
    QImage icon(side, side, QImage::Format_ARGB32_Premultiplied);
    icon.fill(window->palette().window().color());
    QPainter painter(&icon);
    afx_qt::IconOf(theApp.LoadIcon(IDR_MAINFRAME))->paint(&painter, icon.rect());
    painter.end();
    const QPoint corner((window->width() - side + 1) / 2, (window->height() - side + 1) / 2);
    EXPECT_EQ(shown.copy(QRect(corner, icon.size())), icon);
    EXPECT_EQ(shown.pixelColor(corner - QPoint(1, 1)), window->palette().window().color());
    ui.Press(Key::kEscape);
  });
  EXPECT_EQ(RunCalculator(), IDCANCEL);
}

// A control's window class: a predefined one by its ordinal, as the program's templates give
// it, or by its name in any case (class names are not case-sensitive), as a resource
// compiler's generic CONTROL statement may write it. A class this backend does not build
// keeps the dialog from opening, as on the platform.
struct ClassCase {
  const char* name;
  afx_res::NameOrOrdinal window_class;
  const char* widget;  // the Qt class; null: no dialog
};

afx_res::NameOrOrdinal Ordinal(std::uint16_t ordinal) { return {true, ordinal, {}}; }
afx_res::NameOrOrdinal Name(const wchar_t* name) { return {false, 0, name}; }

// A dialog box that is built, never run, needs no handlers.
class NoHandlers final : public afx_backend::WindowObject {
 public:
  void Attach(HWND) override {}
  void Detach() override {}
  bool HandleMessage(UINT, WPARAM, LPARAM, LRESULT&) override { return false; }
};

class TemplateClass : public ::testing::TestWithParam<ClassCase> {};

TEST_P(TemplateClass, BecomesItsWidget) {
  afx_res::DialogItemTemplate item;
  item.id = IDOK;
  item.window_class = GetParam().window_class;
  afx_res::DialogTemplate tmpl;
  tmpl.items.push_back(item);
  NoHandlers object;
  const std::unique_ptr<afx_qt::DialogBox> box = afx_qt::CreateDialogBox(object, tmpl, nullptr);
  if (GetParam().widget == nullptr) {
    EXPECT_EQ(box, nullptr);
    return;
  }
  ASSERT_NE(box, nullptr);
  EXPECT_STREQ(box->Control(IDOK)->metaObject()->className(), GetParam().widget);
}

INSTANTIATE_TEST_SUITE_P(
    DialogWidgets, TemplateClass,
    ::testing::Values(ClassCase{"ButtonByOrdinal", Ordinal(afx_res::kButtonClass), "QPushButton"},
                      ClassCase{"ButtonByName", Name(L"Button"), "QPushButton"},
                      ClassCase{"EditByOrdinal", Ordinal(afx_res::kEditClass), "QLineEdit"},
                      ClassCase{"EditByNameInCapitals", Name(L"EDIT"), "QLineEdit"},
                      ClassCase{"StaticByOrdinal", Ordinal(afx_res::kStaticClass), "QLabel"},
                      ClassCase{"StaticByNameInSmallLetters", Name(L"static"), "QLabel"},
                      ClassCase{"ListBoxIsNotBuilt", Ordinal(0x0083), nullptr},
                      ClassCase{"ClassOfItsOwnIsNotBuilt", Name(L"SysListView32"), nullptr}),
    [](const ::testing::TestParamInfo<ClassCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qt_backend_test
