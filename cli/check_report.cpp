#include "check_report.h"

#include "file_name.h"
#include "packet_messages.h"
#include "quoted.h"

namespace {

std::string Count(std::uint64_t n, const char* one, const char* many) {
  return std::to_string(n) + ' ' + (n == 1 ? one : many);
}

}  // namespace

void CheckReport::BeginFile(const std::string& name) {
  name_ = ShownName(name);
  file_packets_ = 0;
}

void CheckReport::EndFile() {
  if (file_packets_ > 0) return;
  ++failed_files_;
  if (options_.status) return;
  console_.out.text() += name_ + ": no packets found\n";
  console_.out.Flush(false);
}

void CheckReport::OnPacket(const Hj212Packet& packet) {
  ++file_packets_;
  ++packets_;
  if (packet.fault != Hj212PacketFault::kNone) {
    ++failed_;
    Line(packet.start, FaultReason(packet));
    return;
  }
  const bool over_limit = packet.declared_length > kHj212SegmentLimit;
  if (options_.strict && (over_limit || packet.lower_case_check)) {
    ++failed_;
    std::string reasons;
    if (packet.lower_case_check) reasons = "check value " + Quoted(packet.found) + " in lower case";
    if (over_limit) {
      reasons += (reasons.empty() ? "" : "; ") + OverLimitReason(packet.declared_length);
    }
    Line(packet.start, reasons);
    return;
  }
  if (over_limit) {
    ++warnings_;
    Warning(packet.start, OverLimitReason(packet.declared_length));
  }
  if (options_.verbose) Line(packet.start, "OK");
}

void CheckReport::OnTextOutside(const Hj212Place& start) {
  if (!options_.strict) return;
  ++strict_text_;
  Line(start, "text outside packets");
}

void CheckReport::Line(const Hj212Place& place, const std::string& text) {
  if (options_.status) return;
  std::string& out = console_.out.text();
  out += name_;
  out += ':';
  out += std::to_string(place.line());
  out += ": ";
  out += text;
  out += '\n';
  console_.out.Flush(false);
}

void CheckReport::Warning(const Hj212Place& place, const std::string& text) {
  if (options_.status) return;
  console_.Diagnostic(name_ + ':' + std::to_string(place.line()) + ": warning: " + text);
}

std::string CheckReport::Summary() const {
  std::string summary = "hj212crc: " + Count(packets_, "packet", "packets") + " checked, " +
                        std::to_string(failed_) + " failed";
  if (warnings_ > 0) summary += ", " + Count(warnings_, "warning", "warnings");
  if (strict_text_ > 0) {
    summary += ", text outside packets at " + Count(strict_text_, "place", "places");
  }
  if (failed_files_ > 0) {
    summary += ", " + Count(failed_files_, "input", "inputs") + " without packets";
  }
  return summary;
}
