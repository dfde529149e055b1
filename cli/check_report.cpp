#include "check_report.h"

#include "file_name.h"
#include "hj212/report/count_text.h"
#include "hj212/report/json_lines.h"

namespace {

namespace report = hj212::report;

report::Verdict Failure(std::string reason, const char* fault) {
  report::Verdict verdict;
  verdict.status = report::Status::kFailed;
  verdict.reason = std::move(reason);
  verdict.fault = fault;
  return verdict;
}

}  // namespace

void CheckReport::BeginFile(const std::string& name) {
  name_ = name;
  shown_name_ = ShownName(name);
  file_packets_ = 0;
  passwords_.Reset();
}

void CheckReport::EndFile() {
  if (file_packets_ > 0) return;
  ++failed_files_;
  Line(nullptr, {Failure("no packets found", "no-packets")});
}

void CheckReport::OnPacket(const Hj212Packet& packet) {
  ++file_packets_;
  ++packets_;
  const bool starts_in_password = passwords_.StartsInPassword(packet);
  if (CountedReports().Counts(packet)) return;  // decided before any text is made
  if (options_.status && packet.fault != Hj212PacketFault::kNone) {
    ++failed_;  // it fails whatever its reason, and --status prints none: none is made
    return;
  }
  const report::Judging judging{options_.strict, options_.strict, options_.show_password,
                                starts_in_password};
  report::ReportEntry entry{report::JudgePacket(packet, judging, converter_)};
  entry.packet = &packet;
  const report::Status status = entry.verdict.status;
  if (status == report::Status::kFailed) ++failed_;
  if (status == report::Status::kWarning) ++warnings_;
  if (status != report::Status::kOk || options_.verbose) Line(&packet.start, std::move(entry));
}

// What OnPacket and OnTextOutside do with the reports they only count: a good packet closes
// any password left open, as text does.
void CheckReport::OnCounted(std::uint64_t packets) {
  file_packets_ += packets;
  packets_ += packets;
  passwords_.Reset();
}

void CheckReport::OnTextOutside(const Hj212Place& start) {
  passwords_.Reset();
  if (CountedReports().text) return;
  ++strict_text_;
  Line(&start, {Failure("text outside packets", "text-outside-packets")});
}

void CheckReport::Line(const Hj212Place* place, report::ReportEntry entry) {
  if (options_.status) return;
  if (place != nullptr) entry.line = place->line();
  if (options_.json) {
    report::AppendCheckJson(name_, entry, console_.out.text());
    console_.out.Flush(false);
    return;
  }
  // Each line is written into the stream's text in place: a log may hold a warning on every
  // hundredth line.
  const auto append = [&](Output& output, const char* between, const std::string& reason) {
    std::string& text = output.text();
    text += shown_name_;
    if (place != nullptr) {
      text += ':';
      text += std::to_string(entry.line);
    }
    text += between;
    text += reason;
    text += '\n';
    output.Flush(false);
  };
  if (entry.verdict.status == report::Status::kWarning) {
    // Standard output keeps failures and, with --verbose, the packets that pass, as this one does.
    console_.out.Flush(true);  // what came before goes first (output.h)
    append(console_.err, ": warning: ", entry.verdict.reason);
    if (!options_.verbose) return;
    entry.verdict.reason = "OK";
  }
  append(console_.out, ": ", entry.verdict.reason);
}

std::string CheckReport::Summary() const {
  std::string summary = "hj212crc: " + report::CountText(packets_, "packet", "packets") +
                        " checked, " + std::to_string(failed_) + " failed";
  if (warnings_ > 0) summary += ", " + report::CountText(warnings_, "warning", "warnings");
  if (strict_text_ > 0) {
    summary += ", text outside packets at " + report::CountText(strict_text_, "place", "places");
  }
  if (failed_files_ > 0) {
    summary += ", " + report::CountText(failed_files_, "input", "inputs") + " without packets";
  }
  return summary;
}
