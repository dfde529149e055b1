// The search for the first character the code page cannot represent, in a pasted megabyte of
// ASCII or Chinese lines with one such character at its start, its middle or its end. The
// baseline is the conversion of the same text without it: the counter `conversions` gives
// the search's time in conversions of the whole text.
#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "backend.h"
#include "code_page.h"

namespace {

constexpr std::size_t kSize = 1 << 20;

std::wstring Text(bool chinese) {
  const std::wstring line =
      chinese ? L"监测数据，站点 88888880000001，时间 20240101000000。\r\n"
              : L"QN=20240101000000001;ST=22;CN=2011;MN=88888880000001;CP=&&a01-Rtd=1.5;\r\n";
  std::wstring text;
  while (text.size() < kSize) {
    text += line;
  }
  text.resize(kSize);
  return text;
}

// The median time of converting `text`, in seconds.
double ConversionTime(const std::wstring& text) {
  std::vector<double> times;
  for (int i = 0; i < 11; ++i) {
    std::string bytes;
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(afx_backend::ToAnsi(text, bytes));
    times.push_back(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

// Arguments: Chinese lines (1) or ASCII (0); where the bad character stands, in quarters.
void Search(benchmark::State& state) {
  std::wstring text = Text(state.range(0) != 0);
  const double conversion = ConversionTime(text);
  text.insert(text.size() * static_cast<std::size_t>(state.range(1)) / 4, L"😀");
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    std::string bytes;
    std::size_t first_bad = 0;
    benchmark::DoNotOptimize(afx_code_page::ToAnsi(text, bytes, first_bad));
  }
  const double search =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
      static_cast<double>(state.iterations());
  state.counters["conversions"] = search / conversion;
}

BENCHMARK(Search)
    ->ArgNames({"chinese", "quarter"})
    ->ArgsProduct({{0, 1}, {0, 2, 4}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
