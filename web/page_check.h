// The check of a pasted text or of a log file in the page: the scanner fed in pieces, each
// packet judged as hj212crc --check judges it (the report library's verdict), and each packet
// worth showing listed as the JSON record of --explain --json with that verdict, which the page
// shows field by field. A log of millions of good packets costs no more than --check: those are
// only counted, unless every packet is to be listed.
#ifndef HJ212_WEB_PAGE_CHECK_H_
#define HJ212_WEB_PAGE_CHECK_H_

#include <cstddef>
#include <cstdint>
#include <string>

#include "hj212/explanation.h"
#include "hj212/packet_scanner.h"
#include "hj212/report/packet_view.h"
#include "hj212/report/password_mask.h"

struct PageCheckOptions {
  bool every_packet = false;  // good packets are listed too, not only failures and warnings
  hj212::report::ViewOptions view;
  // Beyond this many listed packets the rest are only counted: the page holds what it lists.
  std::uint64_t list_limit = 0;
};

class PageCheck final : public Hj212PacketSink {
 public:
  // Listed packets are appended to `out`, one JSON object a line.
  PageCheck(const PageCheckOptions& options, Hj212TextConverter& converter, std::string& out);

  void Feed(const std::uint8_t* bytes, std::size_t size) { scanner_.Feed(bytes, size); }
  // The input has ended: the last packets, then one line {"summary": {...}} with the counts.
  void Finish();

  void OnPacket(const Hj212Packet& packet) override;
  void OnTextOutside(const Hj212Place& start) override;
  Hj212CountedReports CountedReports() const override;
  void OnCounted(std::uint64_t packets) override;

 private:
  const PageCheckOptions options_;
  Hj212TextConverter& converter_;
  std::string& out_;
  hj212::report::PasswordCarry passwords_;
  std::uint64_t packets_ = 0;
  std::uint64_t failed_ = 0;
  std::uint64_t warnings_ = 0;
  std::uint64_t listed_ = 0;
  Hj212PacketScanner scanner_{*this};
};

#endif  // HJ212_WEB_PAGE_CHECK_H_
