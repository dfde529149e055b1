// The time from a press of 计算 to the value shown, for 1 MiB of 200-byte lines in the input
// field of the real calculator dialog: the data exchange both ways, the conversion to the
// code page, the check and the repaint. The text is put into the field beforehand, as a paste
// would.
//   compute_bench [RUNS]
#include "compute_bench.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "backend.h"
#include "check_tool_app.h"
#include "check_tool_dlg.h"
#include "log_lines.h"

namespace compute_bench {

namespace {

constexpr std::size_t kSize = 1 << 20;

std::wstring Input() {
  const std::string log = ui_test::LogLines(kSize);
  return std::wstring(log.begin(), log.end());  // ASCII
}

std::string Narrow(const std::wstring& ascii) { return std::string(ascii.begin(), ascii.end()); }

void Measure(CCheckToolDlg& dialog, int runs) {
  HWND input = afx_backend::DialogItem(dialog.m_hWnd, IDC_INPUT);
  HWND compute = afx_backend::DialogItem(dialog.m_hWnd, IDOK);
  HWND result = afx_backend::DialogItem(dialog.m_hWnd, IDC_RESULT);
  afx_backend::SetText(input, Input());
  CatchUp(dialog.m_hWnd);

  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    afx_backend::SetText(result, std::wstring());
    CatchUp(dialog.m_hWnd);
    const auto start = std::chrono::steady_clock::now();
    Click(compute);
    CatchUp(dialog.m_hWnd);
    times.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
  }
  std::sort(times.begin(), times.end());
  std::printf(
      "compute 1 MiB of %u-byte lines: median %.1f ms, fastest %.1f ms, slowest %.1f ms "
      "over %d presses; value %s\n",
      static_cast<unsigned>(ui_test::kLogLine), times[times.size() / 2], times.front(),
      times.back(), runs, Narrow(afx_backend::GetText(result)).c_str());
  std::fflush(stdout);
  dialog.EndDialog(IDCANCEL);
}

}  // namespace

int Run(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
  CCheckToolDlg dialog;
  theApp.m_pMainWnd = &dialog;
  RunFromTheModalLoop([&dialog, runs] { Measure(dialog, runs); });
  return dialog.DoModal() == IDCANCEL ? 0 : 1;
}

}  // namespace compute_bench
