// The check of a log file whose slices were scanned each by a lane of its own (slice_lane.h), in
// the page's workers: their records, taken in the file's order, passed on to the tally
// (page_check.h) exactly as one scanner over the whole file would report, lines included.
//
// A lane starts at its slice's first byte knowing nothing of what came before, and goes on into
// the next slice's first bytes. The lane that started at the file's first byte is exact; from a
// good packet that it and the next slice's lane both reported on, their scanners are in the
// same state (a good packet is skipped whole and ends any text), so the next lane's reports after
// it are the exact ones, and so on from lane to lane. In a log two lanes meet within a packet or
// two of the cut. Where they do not, the page's own lane scans on from the exact lane's last
// meeting, through the slices' bytes, until it meets a later slice's lane.
#ifndef HJ212_WEB_SLICED_CHECK_H_
#define HJ212_WEB_SLICED_CHECK_H_

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>

#include "hj212/explanation.h"
#include "page_check.h"
#include "slice_lane.h"

class SlicedCheck {
 public:
  // How far a lane goes on into the next slice: more than the longest packet.
  static constexpr std::size_t kLookAhead = 32 * 1024;

  SlicedCheck(PageCheck& check, const PageCheckOptions& options, Hj212TextConverter& converter)
      : check_(check), options_(options), converter_(converter) {}

  // The next slice, `size` bytes of its own, and its lane's record. Returns the number of a slice
  // (counted from 0) whose bytes it needs, to be given with TakeBytes, or -1.
  long TakeSlice(std::uint64_t size, SliceRecord record);
  // The bytes of the slice asked for: at least its own (-2 where `size` is fewer). Returns as
  // TakeSlice does.
  long TakeBytes(const std::uint8_t* bytes, std::size_t size);
  // The first slice whose bytes it may still ask for.
  std::uint64_t BytesKeptFrom() const { return exact_slice_; }

 private:
  struct Slice {
    std::uint64_t start = 0;  // in the file
    std::uint64_t size = 0;
    std::uint64_t line = 0;  // of its first byte
    SliceRecord record;
  };
  // The page's own lane, where two lanes did not meet: exact from its first byte.
  struct Alone {
    Alone(const PageCheckOptions& options, Hj212TextConverter& converter, std::uint64_t start,
          std::uint64_t line)
        : lane(options, converter, kLookAhead), start(start), line(line) {}
    SliceLane lane;
    std::uint64_t start;      // in the file
    std::uint64_t line;       // of its first byte
    std::uint64_t slice = 0;  // the number of the slice whose bytes it needs next
    std::uint64_t fed = 0;    // from its first byte
    bool skip_first = false;  // its first good packet was passed on already
    std::size_t passed = 0;   // of its reports
  };

  long Advance();
  void StartAlone();
  long FeedAlone(const std::uint8_t* bytes);
  void PassReports(const LaneFindings& found, std::size_t from, std::size_t to, std::uint64_t line);

  PageCheck& check_;
  const PageCheckOptions options_;
  Hj212TextConverter& converter_;
  std::deque<Slice> slices_;       // from the exact lane's slice on
  std::uint64_t exact_slice_ = 0;  // the number of slices_.front()
  std::size_t exact_from_ = 0;     // of its reports, those not yet passed on
  std::uint64_t next_start_ = 0;   // of the slice to come
  std::uint64_t next_line_ = 1;    // of its first byte
  std::unique_ptr<Alone> alone_;
  bool ended_ = false;
};

#endif  // HJ212_WEB_SLICED_CHECK_H_
