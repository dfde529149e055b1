// What a receiver says of one direction of one connection: the lines of --check (or the blocks
// of --explain) for the packets that direction carries, in the same words, each naming the
// connection's peer, the direction when the tool relays, and the station's MN once a packet
// that verifies has shown it:
//     127.0.0.1:50312 (MN 88888880000001):12: check value 0000, computed D701
//     127.0.0.1:50312 from platform:3: OK
// The line numbers count the lines of that direction's bytes, so each connection's reports are
// those of --check on its bytes saved as a file. Events (connected, closed, a reply sent, a
// packet cut short by the stop) go to standard error, or as JSON records to standard output.
#ifndef HJ212_CLI_LISTEN_STATION_REPORT_H_
#define HJ212_CLI_LISTEN_STATION_REPORT_H_

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "gbk_converter.h"
#include "hj212/packet_scanner.h"
#include "hj212/report/packet_view.h"
#include "hj212/report/password_mask.h"
#include "hj212/report/received_json.h"
#include "options.h"
#include "output.h"

// The counts of every connection together, for the summary.
struct ReceiverTotals {
  std::uint64_t connections = 0;
  std::uint64_t refused = 0;
  std::uint64_t packets = 0;
  std::uint64_t failed = 0;
  std::uint64_t warnings = 0;
  std::uint64_t strict_text = 0;
  std::uint64_t without_packets = 0;
  std::uint64_t replies = 0;

  bool all_good() const { return failed == 0 && strict_text == 0 && without_packets == 0; }
  // "hj212crc: 3 connections, 1000 packets checked, 2 failed" and whatever else was counted.
  std::string Summary() const;
};

// What the reports of all connections share.
struct ReportContext {
  ReportContext(const Options& o, Console& c);

  const Options& options;
  Console& console;
  const hj212::report::ViewOptions view_options;
  GbkConverter converter;
  ReceiverTotals totals;
};

enum class Direction { kLogger, kPlatform };

class StationReport final : public Hj212PacketSink {
 public:
  StationReport(ReportContext& context, const std::string& peer, Direction direction);

  // The bytes fed next arrived at `time`.
  void Arrived(std::chrono::system_clock::time_point time) { time_ = time; }
  // The scanner is finished because the receiver stops: an undecided packet was cut short by
  // the stop, not by its sender, and is reported as such instead of as a failure.
  void Stopping() { stopping_ = true; }
  // After the scanner's Finish: a logger that sent bytes without a single packet fails, as a
  // file does.
  void Ended(std::uint64_t bytes);
  // The replies made since the last call, to be sent in this order.
  std::string TakeReplies() { return std::move(replies_); }
  // A connection event: "connected", "closed by the peer", ...; `line` where it stands, if
  // anywhere.
  void Event(std::string_view event, std::string_view detail, std::uint64_t line = 0);

  void OnPacket(const Hj212Packet& packet) override;
  void OnTextOutside(const Hj212Place& start) override;
  Hj212CountedReports CountedReports() const override;
  void OnCounted(std::uint64_t packets) override;

 private:
  void Judged(const Hj212Packet& packet, bool starts_in_password);
  void Line(const Hj212Place* place, hj212::report::ReportEntry entry,
            const hj212::report::PacketView* view);
  void Reply(const Hj212Packet& packet);
  std::string Where() const;
  hj212::report::Received Source(const char* direction) const;

  ReportContext& context_;
  const Options& options_;
  const std::string& peer_;
  const Direction direction_;
  std::string mn_;
  std::chrono::system_clock::time_point time_;
  std::string replies_;
  hj212::report::PasswordCarry passwords_;
  std::uint64_t packets_ = 0;
  bool stopping_ = false;
};

#endif  // HJ212_CLI_LISTEN_STATION_REPORT_H_
