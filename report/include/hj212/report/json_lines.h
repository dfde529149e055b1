// --json: each line of --check and each packet of --explain as one JSON object on one line
// (JSON Lines), with the same facts as the text and field names that never change; the man page
// lists them. Every string is valid UTF-8 (shown_text.h), so any JSON parser reads every line.
#ifndef HJ212_REPORT_JSON_LINES_H_
#define HJ212_REPORT_JSON_LINES_H_

#include <cstdint>
#include <string>

#include "hj212/report/packet_verdict.h"
#include "hj212/report/packet_view.h"

namespace hj212::report {

void AppendCheckJson(const std::string& file, const ReportEntry& entry, std::string& out);

void AppendExplainJson(const std::string& file, const ReportEntry& entry, const PacketView& view,
                       std::string& out);

}  // namespace hj212::report

#endif  // HJ212_REPORT_JSON_LINES_H_
