#include "hj212/report/received_json.h"

#include <nlohmann/json.hpp>

#include "hj212/report/json_lines.h"
#include "hj212/report/shown_text.h"

namespace hj212::report {

namespace {

using Json = nlohmann::ordered_json;

// Appended after the record's own keys, so that a reader of --check's records reads these too.
void AddWhere(const Received& received, Json& object) {
  object["peer"] = received.peer;
  if (!received.mn.empty()) object["mn"] = ShownText(received.mn);
  if (received.direction != nullptr) object["direction"] = received.direction;
  object["time"] = received.time;
}

}  // namespace

void AppendReceivedJson(const Received& received, const ReportEntry& entry, const PacketView* view,
                        std::string& out) {
  std::string record;
  if (view != nullptr) {
    AppendExplainJson(received.peer, entry, *view, record);
  } else {
    AppendCheckJson(received.peer, entry, record);
  }
  Json object = Json::parse(record);
  AddWhere(received, object);
  out += object.dump();
  out += '\n';
}

void AppendEventJson(const Received& received, std::string_view event, std::string_view detail,
                     std::uint64_t line, std::string& out) {
  Json object;
  object["file"] = received.peer;
  if (line != 0) object["line"] = line;
  object["event"] = std::string(event);
  if (!detail.empty()) object["detail"] = ShownText(detail);
  AddWhere(received, object);
  out += object.dump();
  out += '\n';
}

}  // namespace hj212::report
