#include "page_check.h"

#include <nlohmann/json.hpp>

#include "hj212/report/json_lines.h"

namespace report = hj212::report;

Hj212CountedReports PageCountedReports(const PageCheckOptions& options) {
  if (options.every_packet) return {};
  return {kHj212SegmentLimit, true};
}

report::Status PacketJudge::Judge(const Hj212Packet& packet, bool listed, std::string& records) {
  const bool starts_in_password = passwords_.StartsInPassword(packet);
  // The verdict as --check gives it; the view only for its parts and fields.
  const report::Judging judging{false, false, options_.view.show_password, starts_in_password};
  const report::ReportEntry entry{report::JudgePacket(packet, judging, converter_), 0, &packet};
  const bool shown = options_.every_packet || entry.verdict.status != report::Status::kOk;
  if (shown && listed) {
    const report::PacketView view =
        report::ViewPacket(packet, options_.view, converter_, starts_in_password);
    report::AppendExplainJson("", entry, view, records);
  }
  return entry.verdict.status;
}

void PageCheck::OnJudged(report::Status status, std::uint64_t line, std::string_view record) {
  ++packets_;
  if (status == report::Status::kFailed) ++failed_;
  if (status == report::Status::kWarning) ++warnings_;
  if (listed_ == options_.list_limit) return;
  ++listed_;
  // The record is an object without its line: "{...}\n".
  out_ += "{\"line\":";
  out_ += std::to_string(line);
  out_ += ',';
  out_ += record.substr(1);
}

void PageCheck::Finish() {
  nlohmann::ordered_json summary{
      {"packets", packets_}, {"failed", failed_}, {"warnings", warnings_}, {"listed", listed_}};
  out_ += nlohmann::ordered_json{{"summary", summary}}.dump();
  out_ += '\n';
}
