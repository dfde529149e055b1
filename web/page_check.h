// The check of a pasted text or of a log file in the page, in two parts. The verdict on each
// packet (PacketJudge) is made where the packet is scanned, in the page's workers for a log
// file: as hj212crc --check judges it (the report library's verdict), with the record of
// --explain --json for each packet worth showing, which the page shows field by field. The tally
// (PageCheck) takes the verdicts in the file's order, counts them and lists the first ones with
// their lines. A log of millions of good packets costs no more than --check: those are only
// counted, unless every packet is to be listed.
#ifndef HJ212_WEB_PAGE_CHECK_H_
#define HJ212_WEB_PAGE_CHECK_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "hj212/explanation.h"
#include "hj212/packet_scanner.h"
#include "hj212/report/packet_verdict.h"
#include "hj212/report/packet_view.h"
#include "hj212/report/password_mask.h"

struct PageCheckOptions {
  bool every_packet = false;  // good packets are listed too, not only failures and warnings
  hj212::report::ViewOptions view;
  // Beyond this many listed packets the rest are only counted: the page holds what it lists.
  std::uint64_t list_limit = 0;
};

// The reports a check only counts: good packets and text, unless every packet is listed.
Hj212CountedReports PageCountedReports(const PageCheckOptions& options);

// Judges the packets of one scanner, in its order, those it does not only count.
class PacketJudge {
 public:
  PacketJudge(const PageCheckOptions& options, Hj212TextConverter& converter)
      : options_(options), converter_(converter) {}

  // The packet's verdict; for a packet worth showing, while `listed` is true, its record is
  // appended to `records`, without its line, which the tally adds.
  hj212::report::Status Judge(const Hj212Packet& packet, bool listed, std::string& records);
  // A packet only counted, or text outside packets, came between: it closes any password left
  // open, as a good packet does.
  void Between() { passwords_.Reset(); }

 private:
  const PageCheckOptions options_;
  Hj212TextConverter& converter_;
  hj212::report::PasswordCarry passwords_;
};

// Counts the verdicts in the input's order and lists the first ones, one JSON object a line.
class PageCheck {
 public:
  PageCheck(const PageCheckOptions& options, std::string& out) : options_(options), out_(out) {}

  // Packets counted, `failed` and `warnings` of them judged so.
  void OnCounted(std::uint64_t packets, std::uint64_t failed, std::uint64_t warnings) {
    packets_ += packets;
    failed_ += failed;
    warnings_ += warnings;
  }
  // A packet judged, at `line`, with its record as PacketJudge gives it.
  void OnJudged(hj212::report::Status status, std::uint64_t line, std::string_view record);
  // The input has ended: one line {"summary": {...}} with the counts.
  void Finish();

 private:
  const PageCheckOptions options_;
  std::string& out_;
  std::uint64_t packets_ = 0;
  std::uint64_t failed_ = 0;
  std::uint64_t warnings_ = 0;
  std::uint64_t listed_ = 0;
};

#endif  // HJ212_WEB_PAGE_CHECK_H_
