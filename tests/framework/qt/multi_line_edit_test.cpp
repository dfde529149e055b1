// The multi-line edit draws a long line by the part a paint covers: what it shows must be what
// QPlainTextEdit shows, pixel for pixel, with the caret, a selection, the focus elsewhere, and
// for a paint of the whole field or of a strip of it (the caret's, when it blinks or goes).
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include <QApplication>
#include <QImage>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextCursor>

#include "multi_line_edit.h"

namespace qt_backend_test {
namespace {

// Lines longer than those drawn whole (the shortest has 1,320 characters).
const QString kLog =
    QStringLiteral("QN=20260101;ST=32;CN=2011;MN=88888880000001;Rtd=1.5,").repeated(40);
const QString kChinese = QStringLiteral("监测点=厂区东门;污染物=二氧化硫;").repeated(80);
const QString kTabs = QStringLiteral("a\tbb\tccc\t").repeated(150);
const QString kCombining = QStringLiteral("e\u0301a\u0308o\u0302 ").repeated(200);
const QString kHebrew = QStringLiteral("שלום עולם; ").repeated(120);
// Past the four million pixels from where Qt's text layout moves its painter.
const QString kFar = kLog.repeated(450);
const QString kLines = QStringLiteral("short\n") + kLog + QStringLiteral("\n\nlast");

enum class Focus { kField, kElsewhere };
enum class Painted { kWhole, kCaretStrip };

struct Case {
  const char* name;
  QString text;
  int anchor;    // a negative position counts from the end
  int position;  // likewise; the view follows it
  Focus focus;
  Painted painted;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

int At(const QString& text, int position) {
  return position < 0 ? static_cast<int>(text.size()) + 1 + position : position;
}

void Prepare(QPlainTextEdit& edit, const Case& c) {
  edit.setLineWrapMode(QPlainTextEdit::NoWrap);
  edit.setPlainText(c.text);
  QTextCursor cursor = edit.textCursor();
  cursor.setPosition(At(c.text, c.anchor));
  cursor.setPosition(At(c.text, c.position), QTextCursor::KeepAnchor);
  edit.setTextCursor(cursor);
  edit.ensureCursorVisible();
}

QImage Shown(QPlainTextEdit& edit, Painted painted) {
  QWidget& viewport = *edit.viewport();
  QImage image(viewport.size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::magenta);
  QRegion region(viewport.rect());
  if (painted == Painted::kCaretStrip) {
    const QRect caret = edit.cursorRect();
    region = QRegion(caret.x() - 4, 0, caret.width() + 8, viewport.height());
  }
  viewport.render(&image, region.boundingRect().topLeft(), region);
  return image;
}

// A caret that does not blink, for the test's time: both fields show it whenever they have
// the focus.
class SteadyCaret {
 public:
  SteadyCaret() : flash_time_(QApplication::cursorFlashTime()) {
    QApplication::setCursorFlashTime(0);
  }
  ~SteadyCaret() { QApplication::setCursorFlashTime(flash_time_); }
  SteadyCaret(const SteadyCaret&) = delete;
  SteadyCaret& operator=(const SteadyCaret&) = delete;

 private:
  int flash_time_;
};

class MultiLineEditShows : public ::testing::TestWithParam<Case> {};

TEST_P(MultiLineEditShows, WhatQPlainTextEditShows) {
  const Case& c = GetParam();
  const SteadyCaret caret;
  QWidget window;
  window.resize(320, 200);
  afx_qt::MultiLineEdit ours(&window);
  QPlainTextEdit qt(&window);
  QPushButton elsewhere(QStringLiteral("OK"), &window);
  ours.setGeometry(0, 0, 300, 80);
  qt.setGeometry(0, 90, 300, 80);
  elsewhere.move(0, 175);
  Prepare(ours, c);
  Prepare(qt, c);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  ASSERT_EQ(ours.horizontalScrollBar()->value(), qt.horizontalScrollBar()->value());

  QImage shown[2];
  QPlainTextEdit* edits[2] = {&ours, &qt};
  for (int i = 0; i < 2; ++i) {
    QWidget* focus = c.focus == Focus::kField ? static_cast<QWidget*>(edits[i]) : &elsewhere;
    focus->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(focus->hasFocus());
    shown[i] = Shown(*edits[i], c.painted);
  }
  EXPECT_TRUE(shown[0] == shown[1]) << "the field shows something else than QPlainTextEdit";
}

const int kMiddle = 600;

INSTANTIATE_TEST_SUITE_P(
    LongLines, MultiLineEditShows,
    ::testing::Values(
        Case{"CaretAtTheEnd", kLog, -1, -1, Focus::kField, Painted::kWhole},
        Case{"CaretStripAtTheEnd", kLog, -1, -1, Focus::kField, Painted::kCaretStrip},
        Case{"FocusElsewhere", kLog, -1, -1, Focus::kElsewhere, Painted::kCaretStrip},
        Case{"CaretInTheMiddle", kLog, kMiddle, kMiddle, Focus::kField, Painted::kWhole},
        Case{"SelectionEndsInView", kLog, 0, kMiddle, Focus::kField, Painted::kWhole},
        Case{"SelectionStartsInView", kLog, -1, kMiddle, Focus::kField, Painted::kWhole},
        Case{"SelectionWithin", kLog, kMiddle - 20, kMiddle, Focus::kField, Painted::kWhole},
        Case{"InactiveSelection", kLog, kMiddle - 20, kMiddle, Focus::kElsewhere, Painted::kWhole},
        Case{"AllSelected", kLog, 0, -1, Focus::kField, Painted::kWhole},
        Case{"ChineseSelected", kChinese, kMiddle - 30, kMiddle, Focus::kField, Painted::kWhole},
        Case{"Tabs", kTabs, kMiddle - 30, kMiddle, Focus::kField, Painted::kWhole},
        Case{"CombiningMarks", kCombining, kMiddle - 31, kMiddle + 1, Focus::kField,
             Painted::kWhole},
        Case{"RightToLeft", kHebrew, kMiddle - 30, kMiddle, Focus::kField, Painted::kWhole},
        Case{"FarAlongTheLine", kFar, -1, -100, Focus::kField, Painted::kWhole},
        Case{"SeveralLinesAllSelected", kLines, 0, -1, Focus::kField, Painted::kWhole},
        Case{"SeveralLinesCaretOnTheLast", kLines, -1, -1, Focus::kField, Painted::kWhole}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qt_backend_test
