#include "hj212/report/packet_verdict.h"

#include "hj212/fields.h"
#include "hj212/report/packet_messages.h"
#include "hj212/report/password_mask.h"
#include "hj212/report/quoted.h"

namespace hj212::report {

namespace {

void Add(std::string& reasons, const std::string& reason) {
  if (reason.empty()) return;
  reasons += (reasons.empty() ? "" : "; ") + reason;
}

Verdict Failed(const Hj212Packet& packet, const Judging& judging, Hj212TextConverter& converter) {
  Verdict verdict;
  verdict.status = Status::kFailed;
  verdict.found = judging.show_password
                      ? std::string(packet.found)
                      : WithoutPassword(packet, packet.found, judging.starts_in_password);
  Hj212Packet shown = packet;
  shown.found = verdict.found;
  verdict.reason = FaultReason(shown);
  if (const auto explanation = Hj212Explain(packet, &converter)) {
    verdict.reason =
        explanation->replaces_facts ? explanation->text : verdict.reason + ": " + explanation->text;
    verdict.explanation = explanation->rule;
  }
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
  std::string doubts;
  if (judging.strict && packet.lower_case_check) {
    Add(doubts, "check value " + Quoted(packet.found) + " in lower case");
  }
  if (packet.declared_length > kHj212SegmentLimit) {
    Add(doubts, OverLimitReason(packet.declared_length));
  }
  if (judging.read_fields) Add(doubts, SplitReason(Hj212CheckSplit(Hj212DataSegment(packet))));
  if (doubts.empty()) {
    verdict.reason = "OK";
  } else {
    verdict.status = judging.strict ? Status::kFailed : Status::kWarning;
    verdict.reason = doubts;
  }
  return verdict;
}

}  // namespace hj212::report
