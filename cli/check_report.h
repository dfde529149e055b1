// The lines of --check: what the scanner finds in each file, turned into "FILE:LINE: reason"
// (or a JSON object with --json) as the options ask, and the counts for the summary. Bad packets
// are always printed (unless --status), good ones only with --verbose, both on standard output; a
// warning (a data segment over 1024 bytes) goes to standard error, so that a script counting the
// lines of standard output counts failures only. With --json every line is a JSON object on
// standard output, its "status" telling a failure from a warning or a good packet. --strict
// turns what is otherwise accepted into failures: lower-case check digits and text outside
// packets (otherwise silent), data segments over 1024 bytes, and a Flag and packet numbers that
// disagree, which only --strict reads (packet_verdict.h).
#ifndef HJ212_CLI_CHECK_REPORT_H_
#define HJ212_CLI_CHECK_REPORT_H_

#include <cstdint>
#include <string>

#include "gbk_converter.h"
#include "hj212/packet.h"
#include "hj212/packet_scanner.h"
#include "options.h"
#include "output.h"
#include "hj212/report/packet_verdict.h"
#include "hj212/report/password_mask.h"

class CheckReport : public Hj212PacketSink {
 public:
  // Each line goes out as soon as standard output has gathered enough of them, so that memory
  // does not grow with the number of reports.
  CheckReport(const Options& options, Console& console) : options_(options), console_(console) {}

  void BeginFile(const std::string& name);
  // After the file's last byte: a file without a single packet fails.
  void EndFile();

  void OnPacket(const Hj212Packet& packet) override;
  void OnTextOutside(const Hj212Place& start) override;
  // Nearly every packet of a log verifies and prints nothing, and text outside packets prints
  // nothing unless --strict: those are only counted.
  Hj212CountedReports CountedReports() const override {
    const bool packets = !options_.verbose && !options_.strict;
    return {packets ? kHj212SegmentLimit : 0, !options_.strict};
  }
  void OnCounted(std::uint64_t packets) override;

  bool all_good() const { return failed_ == 0 && failed_files_ == 0 && strict_text_ == 0; }
  // "hj212crc: 1000 packets checked, 2 failed" and whatever else was counted.
  std::string Summary() const;

 private:
  void Line(const Hj212Place* place, hj212::report::ReportEntry entry);

  const Options& options_;
  Console& console_;
  std::string name_;        // as it was given, for JSON (json_lines.h)
  std::string shown_name_;  // as the text lines show it
  GbkConverter converter_;
  hj212::report::PasswordCarry passwords_;
  std::uint64_t file_packets_ = 0;
  std::uint64_t packets_ = 0;
  std::uint64_t failed_ = 0;
  std::uint64_t warnings_ = 0;
  std::uint64_t strict_text_ = 0;  // stretches of text outside packets under --strict
  std::uint64_t failed_files_ = 0;
};

#endif  // HJ212_CLI_CHECK_REPORT_H_
