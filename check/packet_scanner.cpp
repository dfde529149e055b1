#include "detail/packet_scanner.h"

#include <algorithm>

#include "detail/count_line_ends.h"
#include "detail/packet_decision.h"
#include "detail/packet_layout.h"

namespace hj212::detail {
namespace {

// One byte more than the longest packet, to see whether a '#' at its last byte starts a header:
// the most that a region leaves undecided. The carry holds up to twice that while it grows.
constexpr std::size_t kCarryCapacity = kMaxPacket + 1;
constexpr std::size_t kFirstTake = 1024;

// The bytes marked in one sweep. A packet is decided from the marks of its window, so one that
// starts too near the window's end for its longest possible span marks a new window from its
// header: the bytes marked twice are at most a packet's in every window.
constexpr std::size_t kWindow = 128 * 1024;
static_assert(kWindow > 2 * kCarryCapacity, "a window holds a packet with room to spare");

// What the scanner read of a packet that spans `used` bytes: those, and what it found after its
// data segment, which may reach further (into the next packet's header).
std::string_view BytesRead(const std::uint8_t* packet, std::size_t used, const Hj212Packet& p) {
  const char* start = reinterpret_cast<const char*>(packet);
  const char* end = start + used;
  if (!p.found.empty()) end = std::max(end, p.found.data() + p.found.size());
  return {start, static_cast<std::size_t>(end - start)};
}

}  // namespace

// The scanner works on a region that starts where the previous call stopped. Scan consumes what
// it can decide and returns how far it got; whatever follows is the start of a packet that needs
// more bytes, and Feed keeps it in carry_ and presents it again with the next chunk in front.
// Each undecided packet is at most kMaxPacket bytes, so what carry_ keeps between calls never
// grows past kCarryCapacity, and a packet within one chunk is checked in place.

void PacketScanner::Feed(const std::uint8_t* bytes, std::size_t length) {
  while (!carry_.empty() && length > 0) {
    // Enough for most packets first, then as much again as is kept: each try copies and marks
    // all it holds, and all but a damaged packet need a few hundred bytes more. What a try leaves
    // undecided is less than kCarryCapacity, so one that takes as much as it keeps decides at
    // least what it took: a try that filled the carry up to kCarryCapacity marked all of it
    // again for every few bytes it decided, and bare headers declaring long segments took
    // 16 MiB of marking for each chunk read.
    const std::size_t kept = carry_.size();
    const std::size_t take = std::min(length, std::max(kept, kFirstTake));
    carry_.insert(carry_.end(), bytes, bytes + take);
    const std::size_t used = Scan(carry_.data(), carry_.size(), false);
    if (used >= kept) {  // all that was kept is decided: go on in the chunk itself
      bytes += used - kept;
      length -= used - kept;
      carry_.clear();
    } else {
      carry_.erase(carry_.begin(), carry_.begin() + static_cast<std::ptrdiff_t>(used));
      bytes += take;
      length -= take;
    }
  }
  if (length > 0) {
    const std::size_t used = Scan(bytes, length, false);
    if (used < length) {
      carry_.reserve(2 * kCarryCapacity);
      carry_.assign(bytes + used, bytes + length);
    }
  }
}

void PacketScanner::Finish() {
  Scan(carry_.data(), carry_.size(), true);
  carry_.clear();
}

void PacketScanner::Restart() {
  carry_.clear();
  scanned_ = 0;
  region_ = nullptr;
  region_size_ = 0;
  window_ = 0;
  line_ = 1;
  counted_ = 0;
  in_text_ = false;
}

// What Scan left undecided is kept in carry_ and not yet counted.
std::uint64_t PacketScanner::LineEndsFed() const {
  return line_ - 1 + CountLineEnds(carry_.data(), carry_.size());
}

PacketScanner::PacketScanner(Hj212PacketSink& sink) : sink_(sink), marks_(NewMarks()) {}

// Line numbers are counted lazily: line_ is the line at the region's byte counted_, and a line
// asked for counts the LF marks from there to its place. Whatever is left of the region when
// Scan returns is counted in one run, so each byte is counted once, and a log whose lines nobody
// asks for costs a count of bits per 64 bytes.
std::size_t PacketScanner::Scan(const std::uint8_t* bytes, std::size_t size, bool at_end) {
  region_ = bytes;
  region_size_ = size;
  at_end_ = at_end;
  counted_reports_ = sink_.CountedReports();
  counted_ = 0;
  MarkWindow(0);
  const std::size_t used = ScanRegion(bytes, size);
  CountLinesTo(used);
  scanned_ += used;
  return used;
}

// Marks the window that starts at `from`, once the lines before it are counted in the marks of
// the last one.
void PacketScanner::MarkFrom(std::size_t from) {
  CountLinesTo(from);
  MarkWindow(from);
}

void PacketScanner::MarkWindow(std::size_t from) {
  window_ = from;
  marks_->Mark(region_ + from, std::min(region_size_ - from, kWindow));
  ahead_.Forget();
}

// Counts the lines from counted_ to `to`: in the marks as far as the window goes, and the bytes
// beyond it (a run of '#' past its end) one by one.
void PacketScanner::CountLinesTo(std::size_t to) {
  const std::size_t marked = window_ + marks_->size();
  const std::size_t in_marks = std::min(to, marked);
  if (counted_ < in_marks) {
    line_ += marks_->LineEnds(counted_ - window_, in_marks - window_);
    counted_ = in_marks;
  }
  if (counted_ < to) {
    line_ += CountLineEnds(region_ + counted_, to - counted_);
    counted_ = to;
  }
}

std::uint64_t PacketScanner::LineAt(std::uint64_t offset) {
  CountLinesTo(static_cast<std::size_t>(offset - scanned_));
  return line_;
}

// The first '#' at or after `from`, or the region's size: in the marks, marking the windows
// that follow as it goes. The stretch of text before it is reported before its window's marks
// make way for the next, so that its line is still counted from them.
std::size_t PacketScanner::NextHash(std::size_t from) {
  for (;;) {
    const std::size_t marked = window_ + marks_->size();
    if (from < window_) from = window_;
    const std::size_t hash = marks_->NextHash(from - window_, marks_->size()) + window_;
    if (hash < marked || marked == region_size_) return hash;
    Text(region_ + from, marked - from);
    from = marked;
    MarkFrom(marked);
  }
}

// Nearly all of a log is text and good packets. They are decided in one walk over the '#'
// places of the window, without the general steps of ScanRegion, which take over only at a
// packet or a run of '#' that may reach past the window, or that the region does not decide yet.
// Plain good packets take a few steps (DecidePlainGoodPacket), and those that the sink only
// counts it gets as one number; any other packet is decided as the general steps decide it, and
// a lone '#' is text. Leaving those to the general steps cost a search of the marks and a new
// walk for each: a sixth of the work on "##" without a length every three bytes. Where the walk
// stops at a '#' within the window, `next_hash` is its place, which the general steps would
// search for again; else it is the region's size.
std::size_t PacketScanner::WalkHashes(std::size_t pos, std::size_t& next_hash) {
  next_hash = region_size_;
  if (pos < window_) return pos;
  const std::size_t counts_up_to = counted_reports_.text ? counted_reports_.good_packets_up_to : 0;
  const bool counts = counts_up_to > 0;
  const std::size_t marked = window_ + marks_->size();
  const std::uint32_t* hash = marks_->HashesFrom(pos - window_);
  std::uint64_t counted = 0;
  for (;;) {
    const std::size_t first = window_ + hash[0];
    if (first + 1 >= marked) break;
    if (hash[1] != hash[0] + 1) {  // a lone '#'
      if (counted > 0) sink_.OnCounted(counted);
      counted = 0;
      Text(region_ + pos, first + 1 - pos);
      pos = first + 1;
      ++hash;
      continue;
    }
    // Two '#' or more: the last two start the header, the ones before are text. Where the walk
    // stops from here on, the general steps go on from `first`.
    std::size_t start = first;
    std::size_t used = 0;
    if (hash[2] != hash[1] + 1) {  // "##", the byte after it within the window
      used = DecidePlainGoodPacket(region_ + start, marked - start, hash[2] - hash[0],
                                   {*marks_, hash[0]}, packet_);
    } else {
      std::size_t last = 2;
      while (hash[last + 1] == hash[last] + 1) ++last;
      if (window_ + hash[last] + 1 >= marked) {  // the run may go on past the window
        next_hash = first;
        break;
      }
      start = window_ + hash[last - 1];
    }
    if (used == 0) {
      if (marked < region_size_ && start + kCarryCapacity > marked) {
        next_hash = first;
        break;
      }
      if (counted > 0) sink_.OnCounted(counted);
      counted = 0;
      Text(region_ + pos, start - pos);
      used = DecideAt(start);
      if (used == 0) {
        next_hash = first;
        break;
      }
      pos = start + used;
      while (window_ + hash[0] < pos) ++hash;  // past the '#' in its bytes
      continue;
    }
    if (counts && packet_.declared_length <= counts_up_to) {
      ++counted;
      in_text_ = false;  // the text before it is counted with it
    } else {
      if (counted > 0) sink_.OnCounted(counted);
      counted = 0;
      DescribePlainGoodPacket(region_ + start, used, packet_);
      Text(region_ + pos, start - pos);
      Report(packet_, region_ + start);
    }
    pos = start + used;
    hash += 2;
  }
  marks_->WalkedTo(hash);
  if (counted > 0) sink_.OnCounted(counted);
  return pos;
}

std::size_t PacketScanner::ScanRegion(const std::uint8_t* bytes, std::size_t size) {
  std::size_t pos = 0;
  while (pos < size) {
    std::size_t first;
    pos = WalkHashes(pos, first);
    if (pos == size) return size;
    if (first == size) first = NextHash(pos);
    if (first == size) {
      Text(bytes + pos, size - pos);
      return size;
    }
    std::size_t last = first;
    while (last + 1 < size && bytes[last + 1] == '#') ++last;
    if (last + 1 == size && !at_end_) {  // the run of '#' may go on in the next chunk
      const std::size_t keep = last > first ? last - 1 : last;
      Text(bytes + pos, keep - pos);
      return keep;
    }
    if (last == first) {  // a lone '#'
      Text(bytes + pos, first + 1 - pos);
      pos = first + 1;
      continue;
    }
    const std::size_t start = last - 1;
    Text(bytes + pos, start - pos);
    const std::size_t marked = window_ + marks_->size();
    if (marked < size && start + kCarryCapacity > marked) MarkFrom(start);
    const std::size_t used = DecideAt(start);
    if (used == 0) return start;
    pos = start + used;
  }
  return size;
}

// Decides the packet whose "##" stands at `start` of the region, the marks holding all that it
// can span, and reports it: the bytes it spans, or 0 if the region does not decide it yet.
std::size_t PacketScanner::DecideAt(std::size_t start) {
  Hj212Packet& packet = Undecided();
  const std::uint8_t* const bytes = region_ + start;
  const std::size_t used = DecidePacket(bytes, region_size_ - start, at_end_,
                                        {*marks_, start - window_}, ahead_, packet);
  if (used == 0) return 0;
  packet.bytes = BytesRead(bytes, used, packet);
  packet.span = static_cast<std::uint32_t>(used);
  Report(packet, bytes);
  return used;
}

void PacketScanner::Text(const std::uint8_t* bytes, std::size_t size) {
  if (size == 0) return;
  if (!in_text_) {
    in_text_ = true;
    sink_.OnTextOutside(PlaceOf(bytes));
  }
}

// The packet to decide next, its fields cleared one by one: a new one would be zeroed with a
// string instruction whose start-up costs more than the rest of a good packet's handling.
Hj212Packet& PacketScanner::Undecided() {
  packet_.fault = Hj212PacketFault::kNone;
  packet_.declared_length = 0;
  packet_.found_length = 0;
  packet_.found_check = 0;
  packet_.computed_check = 0;
  packet_.lower_case_check = false;
  packet_.found = {};
  packet_.bytes = {};
  packet_.span = 0;
  return packet_;
}

void PacketScanner::Report(Hj212Packet& packet, const std::uint8_t* start) {
  packet.start = PlaceOf(start);
  in_text_ = false;
  sink_.OnPacket(packet);
}

}  // namespace hj212::detail

class Hj212PacketScanner::Scanner final : public hj212::detail::PacketScanner {
 public:
  using PacketScanner::PacketScanner;
};

Hj212PacketScanner::Hj212PacketScanner(Hj212PacketSink& sink)
    : scanner_(std::make_unique<Scanner>(sink)) {}

Hj212PacketScanner::~Hj212PacketScanner() = default;

void Hj212PacketScanner::Feed(const std::uint8_t* bytes, std::size_t length) {
  scanner_->Feed(bytes, length);
}

void Hj212PacketScanner::Finish() { scanner_->Finish(); }

std::uint64_t Hj212CountLineEnds(const std::uint8_t* bytes, std::size_t size) {
  return hj212::detail::CountLineEnds(bytes, size);
}
