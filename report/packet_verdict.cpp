#include "hj212/report/packet_verdict.h"

#include "hj212/fields.h"
#include "hj212/report/packet_messages.h"
#include "hj212/report/password_mask.h"
#include "hj212/report/quoted.h"
#include "hj212/translation.h"

namespace hj212::report {

namespace {

void Add(std::string& reasons, const std::string& reason) {
  if (reason.empty()) return;
  if (!reasons.empty()) reasons += Hj212Text("; ");
  reasons += reason;
}

// A doubt added to the reasons; the first one names them for programs.
void Doubt(Verdict& verdict, std::string& doubts, const std::string& reason, const char* name) {
  if (reason.empty()) return;
  if (doubts.empty()) verdict.fault = name;
  Add(doubts, reason);
}

const char* SplitFaultName(Hj212SplitFault fault) {
  return fault == Hj212SplitFault::kNumbersUnexpected ? "packet-numbers-unexpected"
                                                      : "packet-numbers-missing";
}

// `packet` as it may be shown: its bytes with each password masked, `found` among them.
Hj212Packet Shown(const Hj212Packet& packet, const std::string& shown_bytes) {
  Hj212Packet shown = packet;
  shown.bytes = shown_bytes;
  if (!packet.found.empty()) {
    const auto at = static_cast<std::size_t>(packet.found.data() - packet.bytes.data());
    shown.found = shown.bytes.substr(at, packet.found.size());
  }
  return shown;
}

Verdict Failed(const Hj212Packet& packet, const Judging& judging, Hj212TextConverter& converter) {
  Verdict verdict;
  verdict.status = Status::kFailed;
  verdict.fault = Hj212FaultName(packet.fault);
  const std::string shown_bytes =
      judging.show_password ? std::string(packet.bytes)
                            : WithoutPassword(packet, packet.bytes, judging.starts_in_password);
  const Hj212Packet shown = Shown(packet, shown_bytes);
  verdict.found = std::string(shown.found);
  verdict.check_digits = std::string(Hj212CheckDigits(shown));
  verdict.declared_hidden = Hj212FactsOf(packet.fault).declared_length &&
                            shown.bytes.substr(2, 4) != packet.bytes.substr(2, 4);
  verdict.reason = FaultReason(shown);
  // An explanation of a value that lies in a password would tell what the password holds.
  const bool secret = verdict.declared_hidden || verdict.check_digits != Hj212CheckDigits(packet);
  if (const auto explanation = secret ? std::nullopt : Hj212Explain(packet, &converter)) {
    verdict.reason = explanation->replaces_facts
                         ? explanation->text
                         : verdict.reason + Hj212Text(": ") + explanation->text;
    verdict.explanation = explanation->rule;
  }
  Add(verdict.reason, LineEndReason(packet));
  return verdict;
}

}  // namespace

const char* StatusName(Status status) {
  switch (status) {
    case Status::kOk:
      break;
    case Status::kFailed:
      return "failed";
    case Status::kWarning:
      return "warning";
  }
  return "ok";
}

Verdict JudgePacket(const Hj212Packet& packet, const Judging& judging,
                    Hj212TextConverter& converter) {
  if (packet.fault != Hj212PacketFault::kNone) {
    return Failed(packet, judging, converter);
  }
  Verdict verdict;
  verdict.found = std::string(packet.found);  // the check digits
  verdict.check_digits = verdict.found;
  std::string doubts;
  if (judging.strict && packet.lower_case_check) {
    Doubt(verdict, doubts, Hj212Format("check value {1} in lower case", {Quoted(packet.found)}),
          "lower-case-check-value");
  }
  if (packet.declared_length > kHj212SegmentLimit) {
    Doubt(verdict, doubts, OverLimitReason(packet.declared_length), "over-length-limit");
  }
  if (judging.read_fields) {
    const Hj212SplitCheck split = Hj212CheckSplit(Hj212DataSegment(packet));
    Doubt(verdict, doubts, SplitReason(split), SplitFaultName(split.fault));
  }
  if (doubts.empty()) {
    verdict.reason = Hj212Text("OK");
  } else {
    verdict.status = judging.strict ? Status::kFailed : Status::kWarning;
    verdict.reason = doubts;
  }
  return verdict;
}

}  // namespace hj212::report
