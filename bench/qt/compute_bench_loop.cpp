// compute_bench on the Qt backend: a QApplication for the run, a zero timer into the modal
// loop, the clipboard and Ctrl+V, QTest's mouse click. See compute_bench.h.
#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QTimer>

#include "compute_bench.h"
#include "qt_internal.h"

namespace compute_bench {

void RunFromTheModalLoop(std::function<void()> step) { QTimer::singleShot(0, std::move(step)); }

void Paste(HWND field, const std::wstring& text) {
  QApplication::clipboard()->setText(afx_qt::ToQString(text));
  QWidget* widget = afx_qt::WidgetOf(field);
  widget->setFocus(Qt::OtherFocusReason);
  QTest::keyClick(widget, Qt::Key_V, Qt::ControlModifier);
}

void Click(HWND button) { QTest::mouseClick(afx_qt::WidgetOf(button), Qt::LeftButton); }

void CatchUp(HWND) { QCoreApplication::processEvents(); }

}  // namespace compute_bench

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  return compute_bench::Run(argc, argv);
}
