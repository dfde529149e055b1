#include "check_report.h"

#include "file_name.h"
#include "hj212/report/count_text.h"
#include "hj212/report/json_lines.h"
#include "hj212/translation.h"
#include "messages.h"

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
  Line(nullptr, {Failure(Hj212Text("no packets found"), "no-packets")});
}

void CheckReport::OnPacket(const Hj212Packet& packet) {
  ++file_packets_;
  ++packets_;
  // --status shows no packet, so no password needs following: finding them in each damaged
  // packet took a third of the time on input of nothing but damaged packets.
  const bool starts_in_password = !options_.status && passwords_.StartsInPassword(packet);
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
  Line(&start, {Failure(Hj212Text("text outside packets"), "text-outside-packets")});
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
    append(console_.err, Translated(": warning: "), entry.verdict.reason);
    if (!options_.verbose) return;
    entry.verdict.reason = Translated("OK");
  }
  append(console_.out, ": ", entry.verdict.reason);
}

std::string CheckReport::Summary() const {
  std::string summary =
      "hj212crc: " +
      TranslatedFormat("{1} checked, {2} failed",
                       {report::CountText(packets_, Translated("packet"), Translated("packets")),
                        std::to_string(failed_)});
  if (warnings_ > 0) {
    summary += TranslatedFormat(
        ", {1}", {report::CountText(warnings_, Translated("warning"), Translated("warnings"))});
  }
  if (strict_text_ > 0) {
    summary += TranslatedFormat(
        ", text outside packets at {1}",
        {report::CountText(strict_text_, Translated("place"), Translated("places"))});
  }
  if (failed_files_ > 0) {
    summary += TranslatedFormat(
        ", {1} without packets",
        {report::CountText(failed_files_, Translated("input"), Translated("inputs"))});
  }
  return summary;
}
