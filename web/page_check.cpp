#include "page_check.h"

#include <nlohmann/json.hpp>

#include "hj212/report/json_lines.h"
#include "hj212/report/packet_verdict.h"

namespace report = hj212::report;

PageCheck::PageCheck(const PageCheckOptions& options, Hj212TextConverter& converter,
                     std::string& out)
    : options_(options), converter_(converter), out_(out) {}

void PageCheck::Finish() {
  scanner_.Finish();
  nlohmann::ordered_json summary{
      {"packets", packets_}, {"failed", failed_}, {"warnings", warnings_}, {"listed", listed_}};
  out_ += nlohmann::ordered_json{{"summary", summary}}.dump();
  out_ += '\n';
}

void PageCheck::OnPacket(const Hj212Packet& packet) {
  ++packets_;
  const bool starts_in_password = passwords_.StartsInPassword(packet);
  if (CountedReports().Counts(packet)) return;
  // The verdict as --check gives it; the view only for its parts and fields.
  const report::Judging judging{false, false, options_.view.show_password, starts_in_password};
  report::ReportEntry entry{report::JudgePacket(packet, judging, converter_), packet.start.line(),
                            &packet};
  if (entry.verdict.status == report::Status::kFailed) ++failed_;
  if (entry.verdict.status == report::Status::kWarning) ++warnings_;
  const bool shown = options_.every_packet || entry.verdict.status != report::Status::kOk;
  if (!shown || listed_ == options_.list_limit) return;
  ++listed_;
  const report::PacketView view =
      report::ViewPacket(packet, options_.view, converter_, starts_in_password);
  report::AppendExplainJson("", entry, view, out_);
}

// Text between packets closes any password left open, as a good packet does.
void PageCheck::OnTextOutside(const Hj212Place&) { passwords_.Reset(); }

Hj212CountedReports PageCheck::CountedReports() const {
  if (options_.every_packet) return {};
  return {kHj212SegmentLimit, true};
}

void PageCheck::OnCounted(std::uint64_t packets) {
  packets_ += packets;
  passwords_.Reset();
}
