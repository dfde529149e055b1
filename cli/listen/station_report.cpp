#include "listen/station_report.h"

#include "hj212/fields.h"
#include "hj212/report/count_text.h"
#include "hj212/report/packet_block.h"
#include "hj212/report/packet_verdict.h"
#include "hj212/report/shown_text.h"
#include "listen/data_reply.h"
#include "listen/utc_time.h"
#include "view_options.h"

namespace {

namespace report = hj212::report;

const char* DirectionName(Direction direction) {
  return direction == Direction::kLogger ? "logger" : "platform";
}

// The reply as its line shows it: without its CR LF, its password masked unless asked.
std::string ShownReply(const std::string& reply, bool show_password) {
  std::string shown = report::ShownText(std::string_view(reply).substr(0, reply.size() - 2));
  if (show_password) return shown;
  const std::size_t pw = shown.find(";PW=");
  if (pw == std::string::npos) return shown;
  const std::size_t end = shown.find(';', pw + 4);
  return shown.replace(pw + 4, end - (pw + 4), report::kMaskedPassword);
}

}  // namespace

std::string ReceiverTotals::Summary() const {
  std::string summary = "hj212crc: " + report::CountText(connections, "connection", "connections");
  if (refused > 0) summary += " (" + std::to_string(refused) + " refused)";
  summary += ", " + report::CountText(packets, "packet", "packets") + " checked, " +
             std::to_string(failed) + " failed";
  if (warnings > 0) summary += ", " + report::CountText(warnings, "warning", "warnings");
  if (strict_text > 0) {
    summary += ", text outside packets at " + report::CountText(strict_text, "place", "places");
  }
  if (without_packets > 0) {
    summary +=
        ", " + report::CountText(without_packets, "connection", "connections") + " without packets";
  }
  if (replies > 0) summary += ", " + report::CountText(replies, "reply", "replies") + " sent";
  return summary;
}

ReportContext::ReportContext(const Options& o, Console& c)
    : options(o), console(c), view_options(PacketViewOptions(o)) {}

StationReport::StationReport(ReportContext& context, const std::string& peer, Direction direction)
    : context_(context), options_(context.options), peer_(peer), direction_(direction) {}

// Good packets are only counted once nothing more is wanted of them: their lines (--verbose,
// --explain), their doubts (--strict), the station's MN, a reply.
Hj212CountedReports StationReport::CountedReports() const {
  const bool packets = !options_.verbose && !options_.strict && options_.mode == Mode::kCheck &&
                       !options_.listening.reply && !mn_.empty();
  return {packets ? kHj212SegmentLimit : 0, !options_.strict};
}

void StationReport::OnCounted(std::uint64_t packets) {
  packets_ += packets;
  context_.totals.packets += packets;
  passwords_.Reset();
}

void StationReport::OnTextOutside(const Hj212Place& start) {
  passwords_.Reset();
  if (CountedReports().text) return;
  ++context_.totals.strict_text;
  report::ReportEntry entry;
  entry.verdict.status = report::Status::kFailed;
  entry.verdict.reason = "text outside packets";
  Line(&start, std::move(entry), nullptr);
}

void StationReport::OnPacket(const Hj212Packet& packet) {
  const bool starts_in_password = passwords_.StartsInPassword(packet);
  const bool cut = packet.fault == Hj212PacketFault::kTruncated ||
                   packet.fault == Hj212PacketFault::kTruncatedHeader;
  if (stopping_ && cut) {
    Event("cut short by the stop", std::to_string(packet.span) + " bytes of a packet received",
          packet.start.line());
    return;
  }
  ++packets_;
  ++context_.totals.packets;
  if (packet.fault == Hj212PacketFault::kNone && mn_.empty()) {
    if (const auto mn = Hj212FieldValue(Hj212DataSegment(packet), "MN")) mn_ = *mn;
  }
  if (CountedReports().Counts(packet)) return;
  Judged(packet, starts_in_password);
  if (packet.fault == Hj212PacketFault::kNone && options_.listening.reply) Reply(packet);
}

void StationReport::Judged(const Hj212Packet& packet, bool starts_in_password) {
  report::ReportEntry entry;
  entry.packet = &packet;
  if (options_.mode == Mode::kExplain) {
    const report::PacketView view =
        report::ViewPacket(packet, context_.view_options, context_.converter, starts_in_password);
    entry.verdict = view.verdict;
    if (entry.verdict.status == report::Status::kFailed) ++context_.totals.failed;
    Line(&packet.start, std::move(entry), &view);
    return;
  }
  const report::Judging judging{options_.strict, options_.strict, options_.show_password,
                                starts_in_password};
  entry.verdict = report::JudgePacket(packet, judging, context_.converter);
  const report::Status status = entry.verdict.status;
  if (status == report::Status::kFailed) ++context_.totals.failed;
  if (status == report::Status::kWarning) ++context_.totals.warnings;
  if (status != report::Status::kOk || options_.verbose) {
    Line(&packet.start, std::move(entry), nullptr);
  }
}

void StationReport::Reply(const Hj212Packet& packet) {
  const auto reply = DataReply(Hj212DataSegment(packet));
  if (!reply) return;
  ++context_.totals.replies;
  const std::uint64_t line = packet.start.line();
  if (options_.json) {
    report::Received received = Source("reply");
    report::AppendEventJson(received, "reply", ShownReply(*reply, options_.show_password), line,
                            context_.console.out.text());
    context_.console.out.Flush(false);
  } else {
    context_.console.Diagnostic(Where() + ':' + std::to_string(line) +
                                ": reply sent: " + ShownReply(*reply, options_.show_password));
  }
  replies_ += *reply;
}

void StationReport::Ended(std::uint64_t bytes) {
  if (direction_ != Direction::kLogger || bytes == 0 || packets_ > 0 || stopping_) return;
  ++context_.totals.without_packets;
  report::ReportEntry entry;
  entry.verdict.status = report::Status::kFailed;
  entry.verdict.reason = "no packets found";
  Line(nullptr, std::move(entry), nullptr);
}

void StationReport::Event(std::string_view event, std::string_view detail, std::uint64_t line) {
  if (options_.json) {
    report::AppendEventJson(Source(nullptr), event, detail, line, context_.console.out.text());
    context_.console.out.Flush(false);
    return;
  }
  std::string text = "hj212crc: " + Where();
  if (line != 0) text += ':' + std::to_string(line);
  text += ": " + std::string(event);
  if (!detail.empty()) text += ": " + std::string(detail);
  context_.console.Diagnostic(text);
}

void StationReport::Line(const Hj212Place* place, report::ReportEntry entry,
                         const report::PacketView* view) {
  if (place != nullptr) entry.line = place->line();
  Output& out = context_.console.out;
  if (options_.json) {
    report::AppendReceivedJson(Source(DirectionName(direction_)), entry, view, out.text());
    out.Flush(false);
    return;
  }
  const std::string where = place != nullptr ? Where() + ':' + std::to_string(entry.line) : Where();
  if (view != nullptr) {
    report::AppendPacketBlock(where, *view, out.text());
  } else if (entry.verdict.status == report::Status::kWarning) {
    context_.console.Diagnostic(where + ": warning: " + entry.verdict.reason);
    if (options_.verbose) out.text() += where + ": OK\n";
  } else {
    out.text() += where + ": " + entry.verdict.reason + '\n';
  }
  out.Flush(false);
}

std::string StationReport::Where() const {
  std::string where = peer_;
  if (options_.listening.forward) where += std::string(" from ") + DirectionName(direction_);
  if (!mn_.empty()) where += " (MN " + report::ShownText(mn_) + ')';
  return where;
}

report::Received StationReport::Source(const char* direction) const {
  report::Received received;
  received.peer = peer_;
  received.mn = mn_;
  received.direction = direction;
  received.time = UtcTimeText(time_);
  return received;
}
