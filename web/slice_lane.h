// One scanner over one stretch of a log file, started at the stretch's first byte as if the
// file began there, and what it reported, each packet judged, kept to be passed on later in the
// file's order (sliced_check.h). The page's workers each scan a slice of the file this way, in a
// module of their own, and hand the record over as bytes; the page's own module reads it back.
//
// Where a lane may meet the lane before it or after it, each good packet is kept with its place
// (goods), so that the two can be matched: from a good packet both reported on, they report
// the same. Elsewhere the reports the page only counts are one number for each run.
#ifndef HJ212_WEB_SLICE_LANE_H_
#define HJ212_WEB_SLICE_LANE_H_

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "hj212/packet_scanner.h"
#include "hj212/report/packet_verdict.h"
#include "page_check.h"

// One report: a packet judged with its record, at its line counted from 1 at the lane's first
// byte; or a run of packets counted, those judged without a record among them by their verdicts,
// so that a slice of nothing but damaged packets keeps one report for the run.
struct LaneReport {
  enum Kind : std::uint8_t { kJudged, kCounted };
  std::uint64_t line = 0;
  std::uint64_t counted = 0;  // kCounted: how many packets the run holds
  std::uint32_t failed = 0;   // of them
  std::uint32_t warnings = 0;
  // kJudged: its record (PacketJudge) in the lane's records.
  std::uint32_t record_at = 0;
  std::uint32_t record_size = 0;
  Kind kind = kCounted;
  hj212::report::Status status = hj212::report::Status::kOk;
};

// A good packet reported by itself: reports[report] is its report.
struct LaneGood {
  std::uint64_t at = 0;  // from the lane's first byte
  std::uint64_t line = 0;
  std::uint32_t declared_length = 0;
  std::uint32_t report = 0;
};

// What a lane reported, as read back from its record.
struct LaneFindings {
  std::vector<LaneReport> reports;
  std::vector<LaneGood> goods;
  std::string records;  // of the packets judged
};

class SliceLane final : public Hj212PacketSink {
 public:
  // Packets are judged as `options` say; those worth showing get their record where they
  // start in the first `look_ahead` bytes, where the lane may not yet be the exact one, and
  // after those for as many as a check lists.
  SliceLane(const PageCheckOptions& options, Hj212TextConverter& converter, std::size_t look_ahead)
      : counted_(PageCountedReports(options)),
        list_limit_(options.list_limit),
        look_ahead_(look_ahead),
        judge_(options, converter) {}

  // Feeds the next bytes; with `keep_goods` every good packet reported meanwhile is kept by
  // itself with its place.
  void Feed(const std::uint8_t* bytes, std::size_t size, bool keep_goods);
  void Finish() { scanner_.Finish(); }

  LaneFindings& findings() { return found_; }

  void OnPacket(const Hj212Packet& packet) override;
  void OnTextOutside(const Hj212Place& start) override;
  Hj212CountedReports CountedReports() const override;
  void OnCounted(std::uint64_t packets) override;

 private:
  LaneReport& Counted();

  const Hj212CountedReports counted_;
  const std::uint64_t list_limit_;
  const std::size_t look_ahead_;
  PacketJudge judge_;
  std::uint64_t listed_ = 0;  // of the packets after the first look_ahead_ bytes
  bool keep_goods_ = false;
  LaneFindings found_;
  Hj212PacketScanner scanner_{*this};
};

// A slice's record: how many LF bytes its own bytes hold (what its lines count), whether the
// file ended within it, and its lane's findings.
struct SliceRecord {
  std::uint64_t line_ends = 0;
  bool last = false;
  LaneFindings findings;
};

void WriteSliceRecord(const SliceRecord& record, std::string& out);
// False where `bytes` is no whole record.
bool ReadSliceRecord(std::string_view bytes, SliceRecord& record);

// One slice of a file scanned as its bytes come: `own` bytes of its own, then, unless the file
// ends there, the next slice's first bytes, where it may meet that slice's lane. Its good
// packets in the first `look_ahead` of its own bytes, and in those after them, are kept with
// their place. How the bytes are cut into Feeds changes nothing of the record.
class SliceScan {
 public:
  SliceScan(std::size_t own, std::size_t look_ahead, const PageCheckOptions& options,
            Hj212TextConverter& converter)
      : options_(options),
        own_(own),
        first_(std::min(own, look_ahead)),
        lane_(options_, converter, look_ahead) {}

  void Feed(const std::uint8_t* bytes, std::size_t size);
  // `last`: the file ended with the slice's own bytes.
  SliceRecord Finish(bool last);

 private:
  const PageCheckOptions options_;  // the lane's judge refers to them
  const std::size_t own_;
  const std::size_t first_;  // the first of its own bytes, whose good packets are kept
  std::size_t fed_ = 0;
  std::uint64_t line_ends_ = 0;
  SliceLane lane_;
};

// A slice whose bytes are all at hand, scanned as SliceScan scans it.
SliceRecord ScanSlice(const std::uint8_t* bytes, std::size_t own, std::size_t after, bool last,
                      std::size_t look_ahead, const PageCheckOptions& options,
                      Hj212TextConverter& converter);

#endif  // HJ212_WEB_SLICE_LANE_H_
