// compute_bench on the Qt backend: a QApplication for the run, a zero timer into the modal
// loop, QTest's mouse click. See compute_bench.h.
#include <QApplication>
#include <QTest>
#include <QTimer>

#include "compute_bench.h"
#include "qt_internal.h"

namespace compute_bench {

void RunFromTheModalLoop(std::function<void()> step) { QTimer::singleShot(0, std::move(step)); }

void Click(HWND button) { QTest::mouseClick(afx_qt::WidgetOf(button), Qt::LeftButton); }

void CatchUp(HWND) { QCoreApplication::processEvents(); }

}  // namespace compute_bench

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  return compute_bench::Run(argc, argv);
}
