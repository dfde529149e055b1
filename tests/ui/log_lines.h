// The text users paste most: a data logger's log, data segments of the look HJ 212 loggers
// send, one per line of 200 bytes with its CR LF, numbered so that no two lines are alike.
// For the behaviour tests and the press benchmark (bench/compute_bench.cpp).
#ifndef HJ212_TESTS_UI_LOG_LINES_H_
#define HJ212_TESTS_UI_LOG_LINES_H_

#include <cstddef>
#include <cstdio>
#include <string>

namespace ui_test {

constexpr std::size_t kLogLine = 200;  // bytes, the CR LF included

// `size` bytes of lines, all ASCII; the last one cut short where `size` ends.
inline std::string LogLines(std::size_t size) {
  std::string text;
  for (int n = 0; text.size() < size; ++n) {
    char start[64];
    std::snprintf(start, sizeof start, "QN=20240101%09d;ST=22;CN=2011;PW=123456;", n);
    std::string line = start + std::string("MN=88888880000001;CP=&&");
    while (line.size() < kLogLine - 2) {
      line += "a" + std::to_string(n % 97) + "-Rtd=" + std::to_string(n % 1000) + ",a" +
              std::to_string(n % 97) + "-Flag=N;";
    }
    line.resize(kLogLine - 2);
    text += line + "\r\n";
  }
  text.resize(size);
  return text;
}

}  // namespace ui_test

#endif  // HJ212_TESTS_UI_LOG_LINES_H_
