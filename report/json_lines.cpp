#include "hj212/report/json_lines.h"

#include <nlohmann/json.hpp>

#include "hj212/explanation.h"
#include "hj212/report/shown_text.h"
#include "hj212/utf8.h"
#include "hj212/hex_digits.h"

namespace hj212::report {

namespace {

using Json = nlohmann::ordered_json;

// A file's name as it is, JSON's escaping its only one; a name that is not UTF-8, which JSON
// cannot hold, escaped as text is shown.
std::string FileName(const std::string& file) {
  const bool utf8 = file.empty() || hj212::Utf8CharacterCount(file) > 0;
  return utf8 ? file : ShownText(file);
}

// What --check and --explain both say of a line: where, the verdict, and the scanner's facts.
Json Facts(const std::string& file, const ReportEntry& entry) {
  Json object;
  object["file"] = FileName(file);
  if (entry.line != 0) object["line"] = entry.line;
  object["status"] = StatusName(entry.verdict.status);
  object["reason"] = entry.verdict.reason;
  if (entry.verdict.status == Status::kFailed && entry.verdict.fault != nullptr) {
    object["fault"] = entry.verdict.fault;
  }
  const Hj212Packet* packet = entry.packet;
  if (packet == nullptr) return object;
  if (entry.verdict.explanation != nullptr) object["explanation"] = entry.verdict.explanation;
  const Hj212FaultFacts facts = Hj212FactsOf(packet->fault);
  if (facts.declared_length && !entry.verdict.declared_hidden) {
    object["declared_length"] = packet->declared_length;
  }
  if (facts.found_length) object["found_length"] = packet->found_length;
  if (!facts.check_values) {
    if (!entry.verdict.found.empty()) object["found"] = ShownText(entry.verdict.found);
    return object;
  }
  object["check_value"] = ShownText(entry.verdict.check_digits);
  object["computed_check_value"] = hj212::CheckValueText(packet->computed_check);
  // For a packet that verifies or whose check value is wrong, `found` is the check digits;
  // otherwise what is no CR LF, or nothing.
  const bool found_is_digits =
      packet->fault == Hj212PacketFault::kNone || packet->fault == Hj212PacketFault::kCheckMismatch;
  if (!found_is_digits && !entry.verdict.found.empty()) {
    object["found"] = ShownText(entry.verdict.found);
  }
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
      if (field.name != nullptr) shown["name"] = field.name->english;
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
      Json shown{{"group", entry.group},
                 {"code", entry.code},
                 {"suffix", entry.suffix},
                 {"value", entry.has_value ? Json(entry.value) : Json(nullptr)}};
      if (entry.name != nullptr) shown["name"] = entry.name->english;
      cp.push_back(std::move(shown));
    }
    object["cp"] = std::move(cp);
  }
  if (view.check_value) {
    object["check_value"] = *view.check_value;
    object["computed_check_value"] = hj212::CheckValueText(*view.computed);
  }
  Append(object, out);
}

}  // namespace hj212::report
