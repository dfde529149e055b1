// The time from a press of 计算 to the value shown, for 1 MiB in the input field of the real
// calculator dialog: the data exchange both ways, the conversion to the code page, the check
// and the repaint. Two texts: 200-byte lines, and one line of 1 MiB, where the first press
// after the paste took 0.3 to 0.9 s. The text is pasted beforehand, and the window shown
// with it; the first press is reported on its own.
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

struct Input {
  const char* name;
  std::string text;  // ASCII
};

std::string Narrow(const std::wstring& ascii) { return std::string(ascii.begin(), ascii.end()); }

double PressMilliseconds(HWND dialog, HWND compute, HWND result) {
  afx_backend::SetText(result, std::wstring());
  CatchUp(dialog);
  const auto start = std::chrono::steady_clock::now();
  Click(compute);
  CatchUp(dialog);
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

void Measure(CCheckToolDlg& dialog, const Input& input, int runs) {
  HWND field = afx_backend::DialogItem(dialog.m_hWnd, IDC_INPUT);
  HWND compute = afx_backend::DialogItem(dialog.m_hWnd, IDOK);
  HWND result = afx_backend::DialogItem(dialog.m_hWnd, IDC_RESULT);
  Paste(field, std::wstring(input.text.begin(), input.text.end()));
  CatchUp(dialog.m_hWnd);

  const double first = PressMilliseconds(dialog.m_hWnd, compute, result);
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    times.push_back(PressMilliseconds(dialog.m_hWnd, compute, result));
  }
  std::sort(times.begin(), times.end());
  std::printf(
      "compute 1 MiB of %s: first press %.1f ms; then median %.1f ms, fastest %.1f ms, "
      "slowest %.1f ms over %d presses; value %s\n",
      input.name, first, times[times.size() / 2], times.front(), times.back(), runs,
      Narrow(afx_backend::GetText(result)).c_str());
  std::fflush(stdout);
}

}  // namespace

int Run(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
  const std::string lines = ui_test::LogLines(kSize);
  std::string line = lines;
  std::replace(line.begin(), line.end(), '\r', ';');
  std::replace(line.begin(), line.end(), '\n', ';');
  const Input inputs[] = {{"200-byte lines", lines}, {"one line", line}};
  int status = 0;
  for (const Input& input : inputs) {
    CCheckToolDlg dialog;
    theApp.m_pMainWnd = &dialog;
    RunFromTheModalLoop([&dialog, &input, runs] {
      Measure(dialog, input, runs);
      dialog.EndDialog(IDCANCEL);
    });
    status |= dialog.DoModal() == IDCANCEL ? 0 : 1;
  }
  return status;
}

}  // namespace compute_bench
