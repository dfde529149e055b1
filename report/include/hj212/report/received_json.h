// A receiver's JSON Lines: the record that --check or --explain writes for a packet (json_lines.h),
// its keys unchanged and "file" naming the connection, followed by where the packet came from:
// "peer", "mn" once the station has shown one, "direction" and "time", the moment its last byte
// arrived. A connection's events (opened, closed, refused, ...) are records of their own, with
// "event" in place of "status".
#ifndef HJ212_REPORT_RECEIVED_JSON_H_
#define HJ212_REPORT_RECEIVED_JSON_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "hj212/report/packet_verdict.h"
#include "hj212/report/packet_view.h"

namespace hj212::report {

struct Received {
  std::string peer;                 // "127.0.0.1:50312", "[::1]:50312"
  std::string_view mn;              // as received; empty until a packet has shown one
  const char* direction = nullptr;  // "logger", "platform" or "reply"; null for an event
  std::string time;                 // UTC, "2024-05-01T10:00:00.123Z"
};

// `view` is the packet's, for --explain; null for --check.
void AppendReceivedJson(const Received& received, const ReportEntry& entry, const PacketView* view,
                        std::string& out);

// `line` is 0 for an event about no place in the bytes; `detail` may be empty.
void AppendEventJson(const Received& received, std::string_view event, std::string_view detail,
                     std::uint64_t line, std::string& out);

}  // namespace hj212::report

#endif  // HJ212_REPORT_RECEIVED_JSON_H_
