// --json: each line of --check and each packet of --explain as one JSON object on one line
// (JSON Lines), with the same facts as the text and field names that never change; the man page
// lists them. Every string is valid UTF-8 (shown_text.h), so any JSON parser reads every line.
#ifndef HJ212_CLI_JSON_LINES_H_
#define HJ212_CLI_JSON_LINES_H_

#include <cstdint>
#include <string>

#include "packet_verdict.h"
#include "packet_view.h"

void AppendCheckJson(const std::string& file, const ReportEntry& entry, std::string& out);

void AppendExplainJson(const std::string& file, const ReportEntry& entry, const PacketView& view,
                       std::string& out);

#endif  // HJ212_CLI_JSON_LINES_H_
