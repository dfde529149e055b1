// Bytes from the input shown in a message: in double quotes, printable ASCII as it is, CR, LF,
// tab, quote and backslash as C escapes, every other byte as \xNN, so that a message is always
// one line of plain text whatever the input held.
#ifndef HJ212_REPORT_QUOTED_H_
#define HJ212_REPORT_QUOTED_H_

#include <string>
#include <string_view>

namespace hj212::report {

std::string Quoted(std::string_view bytes);

// One byte as Quoted shows it, but a double quote as it is: for text shown without quotes.
void AppendEscaped(std::string& text, char c);

}  // namespace hj212::report

#endif  // HJ212_REPORT_QUOTED_H_
