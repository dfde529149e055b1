// Text from a packet or a file name as --explain and --json show it: each character that is
// valid in the encoding as UTF-8, every other byte and every control character escaped as Quoted
// escapes them (\r, \n, \t, \\, \xNN). Nothing is dropped or replaced, and the result is always
// valid UTF-8 on one line, whatever the input held.
#ifndef HJ212_REPORT_SHOWN_TEXT_H_
#define HJ212_REPORT_SHOWN_TEXT_H_

#include <string>
#include <string_view>

#include "hj212/explanation.h"

namespace hj212::report {

// The encodings that the text of packets is shown from.
enum class Encoding { kUtf8, kGbk };

// GBK text needs `converter`; without one each of its non-ASCII bytes is escaped.
std::string ShownText(std::string_view bytes, Encoding encoding = Encoding::kUtf8,
                      Hj212TextConverter* converter = nullptr);

}  // namespace hj212::report

#endif  // HJ212_REPORT_SHOWN_TEXT_H_
