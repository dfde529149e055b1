#include "json_lines.h"

#include <iterator>

#include <nlohmann/json.hpp>

#include "hj212_explanation.h"
#include "shown_text.h"
#include "value_text.h"

namespace {

using Json = nlohmann::ordered_json;

// The name of each fault in the order of Hj212PacketFault, kNone first.
constexpr const char* kFaultNames[] = {
    nullptr,          "bad-length-digits", "length-mismatch",
    "check-mismatch", "bad-check-digits",  "bad-line-end",
    "no-packet-end",  "cut-short",         "cut-at-line-end",
    "truncated",      "truncated-header",
};
static_assert(std::size(kFaultNames) ==
              static_cast<std::size_t>(Hj212PacketFault::kTruncatedHeader) + 1);

const char* FaultName(Hj212PacketFault fault) {
  return kFaultNames[static_cast<std::size_t>(fault)];
}

bool LengthRead(Hj212PacketFault fault) {
  return fault != Hj212PacketFault::kBadLengthDigits && fault != Hj212PacketFault::kTruncatedHeader;
}

bool HasFoundLength(Hj212PacketFault fault) {
  return fault == Hj212PacketFault::kLengthMismatch || fault == Hj212PacketFault::kCutShort ||
         fault == Hj212PacketFault::kCutAtLineEnd || fault == Hj212PacketFault::kTruncated;
}

bool HasCheckValues(Hj212PacketFault fault) {
  return fault == Hj212PacketFault::kNone || fault == Hj212PacketFault::kCheckMismatch;
}

// What --check and --explain both say of a line: where, the verdict, and the scanner's facts.
Json Facts(const std::string& file, const ReportEntry& entry) {
  Json object;
  object["file"] = ShownText(file);
  if (entry.line != 0) object["line"] = entry.line;
  object["status"] = entry.verdict.status;
  object["reason"] = entry.verdict.reason;
  const Hj212Packet* packet = entry.packet;
  if (packet == nullptr) return object;
  if (const char* fault = FaultName(packet->fault)) object["fault"] = fault;
  if (entry.verdict.explanation != nullptr) object["explanation"] = entry.verdict.explanation;
  if (LengthRead(packet->fault)) object["declared_length"] = packet->declared_length;
  if (HasFoundLength(packet->fault)) object["found_length"] = packet->found_length;
  if (HasCheckValues(packet->fault)) {
    object["check_value"] = ShownText(entry.verdict.found);
    object["computed_check_value"] = ValueText(packet->computed_check);
    return object;
  }
  // The digits where the bytes found end, or the digits and then what is no CR LF.
  if (packet->fault == Hj212PacketFault::kLengthMismatch ||
      packet->fault == Hj212PacketFault::kBadLineEnd) {
    object["check_value"] = ShownText(Hj212CheckDigits(*packet));
    object["computed_check_value"] = ValueText(packet->computed_check);
  }
  if (!entry.verdict.found.empty()) object["found"] = ShownText(entry.verdict.found);
  return object;
}

void Append(const Json& object, std::string& out) {
  out += object.dump();
  out += '\n';
}

}  // namespace

void AppendCheckJson(const std::string& file, const ReportEntry& entry, std::string& out) {
  Append(Facts(file, entry), out);
}

void AppendExplainJson(const std::string& file, const ReportEntry& entry, const PacketView& view,
                       std::string& out) {
  Json object = Facts(file, entry);
  object["header"] = view.header;
  if (view.declared) {
    object["segment_bytes"] = view.segment_bytes;
    object["segment_characters"] =
        view.segment_characters ? Json(*view.segment_characters) : Json(nullptr);
    Json fields = Json::array();
    for (const ShownField& field : view.fields) {
      Json shown{{"key", field.key},
                 {"value", field.has_value ? Json(field.value) : Json(nullptr)}};
      if (!field.meaning.empty()) shown["meaning"] = field.meaning;
      fields.push_back(std::move(shown));
    }
    object["fields"] = std::move(fields);
  }
  if (view.qn_time) object["qn_time"] = *view.qn_time;
  if (view.flag) {
    const char* edition = Hj212EditionName(view.flag->version());
    object["flag"] = {{"value", view.flag->value},
                      {"version", view.flag->version()},
                      {"edition", edition != nullptr ? Json(edition) : Json(nullptr)},
                      {"reply_wanted", view.flag->reply_wanted()},
                      {"split", view.flag->split()}};
  }
  if (view.has_cp) {
    Json cp = Json::array();
    for (const ShownCpEntry& entry : view.cp) {
      cp.push_back({{"group", entry.group},
                    {"code", entry.code},
                    {"suffix", entry.suffix},
                    {"value", entry.has_value ? Json(entry.value) : Json(nullptr)}});
    }
    object["cp"] = std::move(cp);
  }
  if (view.check_value) {
    object["check_value"] = *view.check_value;
    object["computed_check_value"] = ValueText(*view.computed);
  }
  Append(object, out);
}
