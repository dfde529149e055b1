// The time from a press of 计算 to the value shown, for 1 MiB of 200-byte lines in the input
// field of the real calculator dialog: the data exchange both ways, the conversion to the
// code page and the check. The text is put into the field beforehand, as a paste would.
//   compute_bench [RUNS]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "check_tool_app.h"
#include "check_tool_dlg.h"
#include "dialog_manager/dialog_box.h"
#include "qt_internal.h"

namespace {

constexpr int kSize = 1 << 20;
constexpr int kLine = 200;  // bytes, the CR LF included

// Data segments of the look HJ 212 loggers send, numbered so that no two lines are alike.
QString Input() {
  QString text;
  for (int n = 0; text.size() < kSize; ++n) {
    QString line = QStringLiteral("QN=20240101%1;ST=22;CN=2011;PW=123456;MN=88888880000001;CP=&&")
                       .arg(n, 9, 10, QLatin1Char('0'));
    while (line.size() < kLine - 2) {
      line += QStringLiteral("a%1-Rtd=%2,a%1-Flag=N;").arg(n % 97).arg(n % 1000);
    }
    line.truncate(kLine - 2);
    text += line + QStringLiteral("\r\n");
  }
  text.truncate(kSize);
  return text;
}

void Measure(int runs) {
  afx_qt::DialogBox* window = afx_qt::DialogOf(afx_qt::HandleOf(QApplication::activeModalWidget()));
  auto* input = qobject_cast<QPlainTextEdit*>(window->Control(IDC_INPUT));
  auto* compute = qobject_cast<QPushButton*>(window->Control(IDOK));
  auto* result = qobject_cast<QLineEdit*>(window->Control(IDC_RESULT));
  input->setPlainText(Input().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  QCoreApplication::processEvents();

  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    result->clear();
    QCoreApplication::processEvents();
    const auto start = std::chrono::steady_clock::now();
    QTest::mouseClick(compute, Qt::LeftButton);
    QCoreApplication::processEvents();  // the fields repaint
    times.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
  }
  std::sort(times.begin(), times.end());
  std::printf(
      "compute 1 MiB of %d-byte lines: median %.1f ms, fastest %.1f ms, slowest %.1f ms "
      "over %d presses; value %s\n",
      kLine, times[times.size() / 2], times.front(), times.back(), runs,
      result->text().toStdString().c_str());
  window->End(IDCANCEL);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
  CCheckToolDlg dialog;
  theApp.m_pMainWnd = &dialog;
  QTimer::singleShot(0, [runs] { Measure(runs); });
  dialog.DoModal();
  return 0;
}
