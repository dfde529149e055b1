#include "sliced_check.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace {

// Small pieces where a lane looks for a meeting, so that it stops soon after.
constexpr std::size_t kMeetingPiece = 4096;

struct Meeting {
  std::uint32_t ours = 0;  // the report of the good packet both reported on, in each lane
  std::uint32_t theirs = 0;
};

// The first good packet of `ours` from `our_start` on (in the file) that the lane of `theirs`
// reported on too, among those in its own first `their_size` bytes. Both come in file order.
std::optional<Meeting> FirstMeeting(const LaneFindings& ours, std::uint64_t our_origin,
                                    std::uint64_t our_start, const LaneFindings& theirs,
                                    std::uint64_t their_origin, std::uint64_t their_size) {
  std::size_t k = 0;
  for (const LaneGood& good : ours.goods) {
    const std::uint64_t at = our_origin + good.at;
    if (at < our_start) continue;
    for (; k < theirs.goods.size() && their_origin + theirs.goods[k].at < at; ++k) {
    }
    if (k == theirs.goods.size() || theirs.goods[k].at >= their_size) return std::nullopt;
    const LaneGood& their = theirs.goods[k];
    if (their_origin + their.at == at && their.declared_length == good.declared_length) {
      return Meeting{good.report, their.report};
    }
  }
  return std::nullopt;
}

}  // namespace

long SlicedCheck::TakeSlice(std::uint64_t size, SliceRecord record) {
  Slice& slice = slices_.emplace_back();
  slice.start = next_start_;
  slice.size = size;
  slice.line = next_line_;
  slice.record = std::move(record);
  next_start_ += size;
  next_line_ += slice.record.line_ends;
  return Advance();
}

long SlicedCheck::TakeBytes(const std::uint8_t* bytes, std::size_t size) {
  if (!alone_ || size < slices_[alone_->slice - exact_slice_].size) return -2;
  return FeedAlone(bytes);
}

// Passes on what is known to be exact, as far as the slices taken reach.
long SlicedCheck::Advance() {
  while (!ended_ && !slices_.empty()) {
    if (alone_) {
      const bool taken = alone_->slice < exact_slice_ + slices_.size();
      return taken ? static_cast<long>(alone_->slice) : -1;
    }
    Slice& exact = slices_.front();
    const LaneFindings& found = exact.record.findings;
    if (exact.record.last) {
      PassReports(found, exact_from_, found.reports.size(), exact.line);
      ended_ = true;
      slices_.pop_front();
      ++exact_slice_;
      return -1;
    }
    if (slices_.size() < 2) return -1;
    const Slice& next = slices_[1];
    const std::optional<Meeting> met =
        FirstMeeting(found, exact.start, next.start, next.record.findings, next.start, next.size);
    if (!met) {
      StartAlone();
      continue;
    }
    PassReports(found, exact_from_, met->ours + 1, exact.line);
    exact_from_ = met->theirs + 1;
    slices_.pop_front();
    ++exact_slice_;
  }
  return -1;
}

// The exact lane met no lane after it: the page's own lane starts at its last meeting, the
// good packet reported before its first report not passed on, or at the file's start.
void SlicedCheck::StartAlone() {
  const Slice& exact = slices_.front();
  std::uint64_t at = 0;
  std::uint64_t line = 1;
  if (exact_from_ > 0) {
    for (const LaneGood& good : exact.record.findings.goods) {
      if (good.report + 1 == exact_from_) {
        at = good.at;
        line = good.line;
        break;
      }
    }
  }
  alone_ = std::make_unique<Alone>(options_, converter_, exact.start + at, exact.line + line - 1);
  alone_->slice = exact_slice_;
  alone_->skip_first = exact_from_ > 0;
}

long SlicedCheck::FeedAlone(const std::uint8_t* bytes) {
  Alone& alone = *alone_;
  const std::size_t n = static_cast<std::size_t>(alone.slice - exact_slice_);
  const Slice& slice = slices_[n];
  const std::size_t from = static_cast<std::size_t>(alone.start + alone.fed - slice.start);
  const std::size_t size = static_cast<std::size_t>(slice.size) - from;
  LaneFindings& found = alone.lane.findings();
  std::size_t fed = 0;
  if (n == 0) {
    // Its first good packet is the meeting already passed on: kept by itself, and left out.
    fed = std::min(size, kLookAhead);
    alone.lane.Feed(bytes + from, fed, true);
    if (alone.skip_first && !found.goods.empty() && found.goods.front().at == 0) {
      alone.passed = found.goods.front().report + 1;
    }
  } else {
    for (; fed < size && fed < kLookAhead; fed += kMeetingPiece) {
      alone.lane.Feed(bytes + from + fed, std::min({kMeetingPiece, size - fed, kLookAhead - fed}),
                      true);
      const std::optional<Meeting> met = FirstMeeting(
          found, alone.start, slice.start, slice.record.findings, slice.start, slice.size);
      if (!met) continue;
      PassReports(found, alone.passed, met->ours + 1, alone.line);
      exact_from_ = met->theirs + 1;
      slices_.erase(slices_.begin(), slices_.begin() + static_cast<long>(n));
      exact_slice_ += n;
      alone_.reset();
      return Advance();
    }
    fed = std::min(fed, size);
  }
  alone.lane.Feed(bytes + from + fed, size - fed, false);
  alone.fed += size;
  if (slice.record.last) alone.lane.Finish();
  PassReports(found, alone.passed, found.reports.size(), alone.line);
  found = LaneFindings();
  alone.passed = 0;
  if (slice.record.last) {
    ended_ = true;
    slices_.clear();
    alone_.reset();
    return -1;
  }
  // The slices it has gone past are no longer needed.
  slices_.erase(slices_.begin(), slices_.begin() + static_cast<long>(n));
  exact_slice_ += n;
  ++alone.slice;
  return Advance();
}

void SlicedCheck::PassReports(const LaneFindings& found, std::size_t from, std::size_t to,
                              std::uint64_t line) {
  for (std::size_t i = from; i < to; ++i) {
    const LaneReport& report = found.reports[i];
    if (report.kind == LaneReport::kCounted) {
      check_.OnCounted(report.counted, report.failed, report.warnings);
    } else {
      check_.OnJudged(report.status, line + report.line - 1,
                      std::string_view(found.records).substr(report.record_at, report.record_size));
    }
  }
}
