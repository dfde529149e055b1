// A number of things in words, as the reports write it: "1 packet", "3 packets".
#ifndef HJ212_REPORT_COUNT_TEXT_H_
#define HJ212_REPORT_COUNT_TEXT_H_

#include <cstdint>
#include <string>

namespace hj212::report {

inline std::string CountText(std::uint64_t n, const char* one, const char* many) {
  return std::to_string(n) + ' ' + (n == 1 ? one : many);
}

}  // namespace hj212::report

#endif  // HJ212_REPORT_COUNT_TEXT_H_
