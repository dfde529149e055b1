#include "parallel_scan.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "crew.h"
#include "detail/count_line_ends.h"

namespace {

// One report the sink takes as it is, or a run of those it only counts, kept until its turn:
// 24 bytes, since a segment dense with bad headers holds one every four bytes. The packet's
// bytes, `found` among them, stay in the round's segments until it is passed on.
struct Finding {
  enum Bits : std::uint8_t {
    kText = 1,
    kLowerCase = 2,
    kCounted = 4,       // a run of reports the sink only counts, `at` of them packets
    kBegunEarlier = 8,  // a packet begun in an earlier round: its bytes are the lane's `carried`
    kFoundSizeShift = 4
  };
  std::uint32_t at = 0;   // the offset from the round's first byte
  std::int32_t line = 0;  // from the line the lane's findings of the round count from
  std::uint16_t declared_length = 0;
  std::uint16_t found_length = 0;
  std::uint16_t found_check = 0;
  std::uint16_t computed_check = 0;
  std::uint16_t size = 0;  // of the packet's bytes
  std::uint16_t span = 0;
  std::uint16_t found_at = 0;  // in the bytes
  std::uint8_t fault = 0;
  std::uint8_t bits = 0;

  bool has(Bits bit) const { return (bits & bit) != 0; }
};
static_assert(sizeof(Finding) == 24, "findings are kept by the segmentful");
static_assert(kHj212MaxDeclarableLength + 13 <= 0xFFFF,
              "lengths and a packet's bytes fit in 16 bits");

// Offsets and lines within a round fit in 31 bits: a round is at most this long.
constexpr std::uint64_t kMostRound = std::uint64_t{1} << 30;

// A good packet of a lane's own segment, where the lane of an earlier segment may meet it.
struct GoodPacket {
  std::uint32_t at = 0;
  std::uint32_t declared_length = 0;
  std::uint32_t finding = 0;  // the index of the finding that holds it
  std::uint32_t counted = 0;  // if that is a counted run: its packets up to this one
};

class Lane;

// A segment's bytes must lie at a page boundary: the kernel copies into a buffer 16 bytes off a
// cache line (where a large vector's lie) at a sixth of the speed (input_file.h).
struct PageAligned {
  void operator()(std::uint8_t* bytes) const { ::operator delete[](bytes, kPage); }
  static constexpr std::align_val_t kPage{4096};
};

struct Segment {
  std::uint64_t start = 0;
  std::size_t size = 0;
  std::uint64_t line_ends = 0;
  std::uint64_t first_line = 0;  // once the round is done
  std::unique_ptr<std::uint8_t[], PageAligned> bytes;
  Lane* lane = nullptr;
  std::atomic<bool> settled{false};  // size, line_ends, bytes and the lane's settled findings

  void AwaitSettled() const {
    while (!settled.load(std::memory_order_acquire)) std::this_thread::yield();
  }
};

// A scanner and what it found: first in its own segment (settled), then beyond it (continued),
// looking for the first good packet that the scanner of a later segment found too.
class Lane final : public Hj212PacketSink {
 public:
  explicit Lane(const CountingSink& sink) : sink_(sink) {}

  // A scanner that starts at `origin`, whose line is set_origin_line's once it is known.
  void Start(std::uint64_t origin) {
    origin_ = origin;
    scanner_.emplace(*this);
  }
  void set_origin_line(std::uint64_t line) { origin_line_ = line; }
  // Feeds the lane its segment of the round that begins at `round` on line `round_line`: the
  // lane's first segment, or the next one if it has been exact since an earlier round.
  void Settle(std::uint64_t round, std::uint64_t round_line, const std::uint8_t* bytes,
              std::size_t size) {
    round_ = round;
    first_scanner_line_ = origin_ < round ? round_line - origin_line_ + 1 : 1;
    settled.clear();
    continued.clear();
    carried.clear();
    goods.clear();
    met = false;
    into_ = &settled;
    scanner_->Feed(bytes, size);
  }
  // Goes on through segments[from] to segments[to - 1] until a meeting; fed_to() is then where
  // it stopped. A lane has been fed its own segment, k, and nothing after: fed_to() is k + 1.
  void GoOn(const std::vector<Segment>& segments, std::size_t from, std::size_t to);
  std::size_t fed_to() const { return fed_to_; }
  void set_fed_to(std::size_t segment) { fed_to_ = segment; }
  void Finish() {
    continued.clear();
    carried.clear();
    into_ = &continued;
    scanner_->Finish();
  }
  // The line that the lines of this round's findings count from, once the origin's is known.
  std::uint64_t first_line() const { return origin_line_ + first_scanner_line_ - 1; }

  void OnPacket(const Hj212Packet& packet) override;
  void OnTextOutside(const Hj212Place& start) override;

  std::vector<Finding> settled;
  std::vector<Finding> continued;
  std::string carried;            // the bytes of packets begun in an earlier round, in order
  std::vector<GoodPacket> goods;  // of the settled findings
  bool met = false;               // with segments[met_segment].lane->goods[met_good]
  std::size_t met_segment = 0;
  std::size_t met_good = 0;

 private:
  Finding& Record(const Hj212Place& place, std::uint64_t where);
  Finding& Counted();
  void Good(std::uint64_t where, std::uint32_t declared_length, std::uint32_t counted);
  void LookForMeeting(std::uint64_t where, std::uint32_t declared_length);

  const CountingSink& sink_;
  std::optional<Hj212PacketScanner> scanner_;
  std::uint64_t origin_ = 0;
  std::uint64_t origin_line_ = 1;
  std::uint64_t round_ = 0;               // where the round's bytes begin
  std::uint64_t first_scanner_line_ = 1;  // the scanner's line at first_line()
  std::vector<Finding>* into_ = &settled;
  std::size_t fed_to_ = 0;
  const std::vector<Segment>* segments_ = nullptr;  // while going on
  std::size_t next_ = 0;                            // the segment looked at for a meeting
  std::size_t index_ = 0;                           // in its good packets
};

// Small pieces, so that a lane stops soon after the meeting.
constexpr std::size_t kGoOnPiece = 4096;

void Lane::GoOn(const std::vector<Segment>& segments, std::size_t from, std::size_t to) {
  segments_ = &segments;
  next_ = from;
  index_ = 0;
  into_ = &continued;
  for (fed_to_ = from; fed_to_ < to && !met; ++fed_to_) {
    const Segment& segment = segments[fed_to_];
    segment.AwaitSettled();
    for (std::size_t done = 0; done < segment.size && !met; done += kGoOnPiece) {
      scanner_->Feed(segment.bytes.get() + done, std::min(kGoOnPiece, segment.size - done));
    }
  }
  segments_ = nullptr;
}

// Only the reports passed on as they are get their line: counting up to each of a log's
// packets would cost a third of the scan.
Finding& Lane::Record(const Hj212Place& place, std::uint64_t where) {
  Finding& finding = into_->emplace_back();
  finding.line = static_cast<std::int32_t>(static_cast<std::int64_t>(place.line()) -
                                           static_cast<std::int64_t>(first_scanner_line_));
  if (where < round_) {
    finding.bits |= Finding::kBegunEarlier;
  } else {
    finding.at = static_cast<std::uint32_t>(where - round_);
  }
  return finding;
}

Finding& Lane::Counted() {
  if (into_->empty() || !into_->back().has(Finding::kCounted)) {
    into_->emplace_back().bits = Finding::kCounted;
  }
  return into_->back();
}

void Lane::OnPacket(const Hj212Packet& packet) {
  if (met) return;
  const std::uint64_t where = origin_ + packet.start.offset();
  const bool good = packet.fault == Hj212PacketFault::kNone;
  if (sink_.OnlyCounts(packet)) {
    const std::uint32_t counted = ++Counted().at;
    if (good) Good(where, packet.declared_length, counted);
    return;
  }
  Finding& finding = Record(packet.start, where);
  finding.fault = static_cast<std::uint8_t>(packet.fault);
  finding.declared_length = static_cast<std::uint16_t>(packet.declared_length);
  finding.found_length = static_cast<std::uint16_t>(packet.found_length);
  finding.found_check = packet.found_check;
  finding.computed_check = packet.computed_check;
  finding.size = static_cast<std::uint16_t>(packet.bytes.size());
  finding.span = static_cast<std::uint16_t>(packet.span);
  if (finding.has(Finding::kBegunEarlier)) carried.append(packet.bytes);
  if (!packet.found.empty()) {
    finding.found_at = static_cast<std::uint16_t>(packet.found.data() - packet.bytes.data());
  }
  finding.bits |= static_cast<std::uint8_t>(packet.found.size() << Finding::kFoundSizeShift);
  if (packet.lower_case_check) finding.bits |= Finding::kLowerCase;
  if (good) Good(where, packet.declared_length, 0);
}

void Lane::OnTextOutside(const Hj212Place& start) {
  if (met) return;
  if (sink_.OnlyCountsText()) {
    Counted();
  } else {
    Record(start, origin_ + start.offset()).bits |= Finding::kText;
  }
}

// A good packet of this round: one where a lane may meet this one, or where this one meets.
void Lane::Good(std::uint64_t where, std::uint32_t declared_length, std::uint32_t counted) {
  if (where < round_) return;
  if (segments_ != nullptr) {
    LookForMeeting(where, declared_length);
  } else if (into_ == &settled) {
    goods.push_back({static_cast<std::uint32_t>(where - round_), declared_length,
                     static_cast<std::uint32_t>(settled.size() - 1), counted});
  }
}

// Packets come in file order, so the search only ever moves forward.
void Lane::LookForMeeting(std::uint64_t where, std::uint32_t declared_length) {
  const std::vector<Segment>& segments = *segments_;
  while (next_ < segments.size() && where >= segments[next_].start + segments[next_].size) {
    ++next_;
    index_ = 0;
  }
  if (next_ == segments.size() || where < segments[next_].start) return;
  const std::vector<GoodPacket>& theirs = segments[next_].lane->goods;
  const auto at = static_cast<std::uint32_t>(where - round_);
  while (index_ < theirs.size() && theirs[index_].at < at) ++index_;
  if (index_ < theirs.size() && theirs[index_].at == at &&
      theirs[index_].declared_length == declared_length) {
    met = true;
    met_segment = next_;
    met_good = index_;
  }
}

// The bytes of a round's packets, from its segments, joined where a packet crosses a cut.
class RoundBytes {
 public:
  explicit RoundBytes(const std::vector<Segment>& segments) : segments_(segments) {}

  std::string_view Bytes(std::uint64_t offset, std::size_t size) {
    std::size_t k = 0;
    while (offset >= segments_[k].start + segments_[k].size) ++k;
    const auto* first =
        reinterpret_cast<const char*>(segments_[k].bytes.get()) + (offset - segments_[k].start);
    if (offset + size <= segments_[k].start + segments_[k].size) return {first, size};
    joined_.clear();
    for (std::uint64_t at = offset; joined_.size() < size; ++k) {
      const Segment& segment = segments_[k];
      const std::size_t from = static_cast<std::size_t>(at - segment.start);
      const std::size_t take = std::min(segment.size - from, size - joined_.size());
      joined_.append(reinterpret_cast<const char*>(segment.bytes.get()) + from, take);
      at += take;
    }
    return joined_;
  }

 private:
  const std::vector<Segment>& segments_;
  std::string joined_;
};

// What a round found, in file order, waiting to be passed on while the next round is scanned:
// stretches of the findings of the lanes it went through. A stretch that begins within a
// counted run leaves out that run's packets up to the meeting.
struct Slice {
  const std::vector<Finding>* findings;
  std::size_t from;
  std::uint32_t counted_before;
  const std::string* carried;
  std::uint64_t first_line;
};

// Passes findings on in file order, each run of counted ones as one number, however many
// findings and rounds it took.
class Passer {
 public:
  explicit Passer(CountingSink& sink) : sink_(sink) {}

  // `carried` holds the bytes of the packets begun in an earlier round, from this one on.
  void Pass(const Finding& finding, std::uint32_t counted_before, std::uint64_t round,
            std::uint64_t first_line, RoundBytes& bytes, std::string_view& carried);
  void PassCounted() {
    if (counting_) sink_.OnCounted(counted_);
    counting_ = false;
    counted_ = 0;
  }

 private:
  CountingSink& sink_;
  bool counting_ = false;
  std::uint64_t counted_ = 0;
};

void Passer::Pass(const Finding& finding, std::uint32_t counted_before, std::uint64_t round,
                  std::uint64_t first_line, RoundBytes& bytes, std::string_view& carried) {
  if (finding.has(Finding::kCounted)) {
    counting_ = true;
    counted_ += finding.at - counted_before;
    return;
  }
  PassCounted();
  const Hj212Place place = Hj212Place::AtLine(first_line + finding.line);
  if (finding.has(Finding::kText)) {
    sink_.OnTextOutside(place);
    return;
  }
  Hj212Packet packet;
  packet.start = place;
  packet.fault = static_cast<Hj212PacketFault>(finding.fault);
  packet.declared_length = finding.declared_length;
  packet.found_length = finding.found_length;
  packet.found_check = finding.found_check;
  packet.computed_check = finding.computed_check;
  packet.lower_case_check = finding.has(Finding::kLowerCase);
  if (finding.has(Finding::kBegunEarlier)) {
    packet.bytes = carried.substr(0, finding.size);
    carried.remove_prefix(finding.size);
  } else {
    packet.bytes = bytes.Bytes(round + finding.at, finding.size);
  }
  packet.span = finding.span;
  packet.found = packet.bytes.substr(finding.found_at, finding.bits >> Finding::kFoundSizeShift);
  sink_.OnPacket(packet);
}

struct RoundSet {
  std::vector<Segment> segments;
  std::uint64_t first_line = 1;
  std::vector<Slice> slices;          // once the round is done
  std::vector<Finding> held_settled;  // the exact lane's findings, which it needs again
  std::vector<Finding> held_continued;
  std::string held_carried;
};

// Rounds alternate between two sets of segments: while the crew scans one, the caller passes on
// what the other found.
class Scan {
 public:
  Scan(const ParallelScan& how, const ReadAt& read, CountingSink& sink)
      : how_(how), read_(read), passer_(sink), crew_(std::max(how.threads, 1u)) {
    for (RoundSet& set : sets_) {
      set.segments = std::vector<Segment>(crew_.size());
      for (Segment& segment : set.segments) {
        segment.bytes.reset(
            static_cast<std::uint8_t*>(::operator new[](how_.segment, PageAligned::kPage)));
      }
    }
    for (unsigned k = 0; k < 2 * crew_.size(); ++k) {
      lanes_.push_back(std::make_unique<Lane>(sink));
    }
    exact_ = lanes_[0].get();
    exact_->Start(0);
  }

  // Starts the round from `base` on the crew.
  void Start(std::uint64_t base);
  // Waits for it: false, with `error`, if reading failed; `more` whether the input goes on.
  bool Wait(std::string& error, bool& more);
  // Passes on what the last round but the running one found.
  void PassPending();
  // Passes on what the exact lane has left once the input has ended, after the last round's
  // findings.
  void Finish();
  // Passes on the run of counted findings that the last one passed on ended in.
  void PassCounted() { passer_.PassCounted(); }

 private:
  void Settle(RoundSet& set, unsigned k, std::uint64_t base);
  void Chain(RoundSet& set);
  RoundSet& Current() { return sets_[round_ % 2]; }

  const ParallelScan& how_;
  const ReadAt& read_;
  Passer passer_;
  Crew crew_;
  RoundSet sets_[2];
  std::vector<std::unique_ptr<Lane>> lanes_;
  Lane* exact_ = nullptr;
  std::uint64_t round_ = 0;
  std::uint64_t next_line_ = 1;  // the line of the next round's first byte
  bool pending_ = false;         // sets_[(round_ + 1) % 2] holds findings to pass on
  std::vector<std::string> errors_;
  std::function<void(unsigned)> task_;
};

void Scan::Settle(RoundSet& set, unsigned k, std::uint64_t base) {
  Segment& segment = set.segments[k];
  const long got = read_(segment.start, segment.bytes.get(), how_.segment, errors_[k]);
  segment.size = got < 0 ? 0 : static_cast<std::size_t>(got);
  if (k > 0) segment.lane->Start(segment.start);
  segment.lane->Settle(base, set.first_line, segment.bytes.get(), segment.size);
  segment.lane->set_fed_to(k + 1);
  segment.line_ends = hj212::detail::CountLineEnds(segment.bytes.get(), segment.size);
  segment.settled.store(true, std::memory_order_release);
}

void Scan::Start(std::uint64_t base) {
  RoundSet& set = Current();
  const RoundSet& other = sets_[(round_ + 1) % 2];
  // Fresh lanes for this round: neither the exact one nor any whose findings wait in `other`.
  std::size_t free = 0;
  const auto in_use = [&](const Lane* lane) {
    if (lane == exact_) return true;
    for (const Segment& segment : other.segments) {
      if (pending_ && segment.lane == lane) return true;
    }
    return false;
  };
  for (std::size_t k = 0; k < set.segments.size(); ++k) {
    Segment& segment = set.segments[k];
    segment.start = base + std::uint64_t{k} * how_.segment;
    segment.settled.store(false, std::memory_order_relaxed);
    if (k == 0) {
      segment.lane = exact_;
      continue;
    }
    while (in_use(lanes_[free].get())) ++free;
    segment.lane = lanes_[free++].get();
  }
  set.first_line = next_line_;
  errors_.assign(set.segments.size(), std::string());
  // Each lane goes on into the next segment as soon as it is settled, and no further: where
  // packets are too damaged for the lanes to meet, lanes that went on through all the later
  // segments would keep the findings of each segment many times over. The lane that turns out
  // to be exact goes on from there alone (Chain). After a short segment the input has ended.
  task_ = [this, &set, base](unsigned k) {
    Settle(set, k, base);
    if (k + 1 < set.segments.size() && set.segments[k].size == how_.segment) {
      set.segments[k].lane->GoOn(set.segments, k + 1, k + 2);
    }
  };
  crew_.Start(task_);
}

bool Scan::Wait(std::string& error, bool& more) {
  crew_.Wait();
  for (const std::string& e : errors_) {
    if (!e.empty()) {
      error = e;
      return false;
    }
  }
  RoundSet& set = Current();
  Chain(set);
  more = set.segments.back().size == how_.segment;
  ++round_;
  pending_ = true;
  return true;
}

// From the exact lane through each meeting to the lane that reached the round's end, which is
// the exact one of the next round. Its findings are moved aside, since it goes on scanning.
void Scan::Chain(RoundSet& set) {
  std::uint64_t line = set.first_line;
  for (std::size_t k = 0; k < set.segments.size(); ++k) {
    Segment& segment = set.segments[k];
    segment.first_line = line;
    if (k > 0) segment.lane->set_origin_line(line);
    line += segment.line_ends;
  }
  next_line_ = line;
  set.slices.clear();
  Lane* lane = exact_;
  std::size_t from = 0;
  std::uint32_t counted_before = 0;
  for (;;) {
    if (!lane->met) lane->GoOn(set.segments, lane->fed_to(), set.segments.size());
    set.slices.push_back(
        {&lane->settled, from, counted_before, &lane->carried, lane->first_line()});
    set.slices.push_back({&lane->continued, 0, 0, &lane->carried, lane->first_line()});
    if (!lane->met) break;
    Lane* next = set.segments[lane->met_segment].lane;
    const GoodPacket& meeting = next->goods[lane->met_good];
    // The meeting packet itself is the earlier lane's last finding.
    from = meeting.counted > 0 ? meeting.finding : meeting.finding + 1;
    counted_before = meeting.counted;
    lane = next;
  }
  exact_ = lane;
  set.held_settled.swap(lane->settled);
  set.held_continued.swap(lane->continued);
  set.held_carried.swap(lane->carried);
  const std::size_t last = set.slices.size() - 2;
  set.slices[last].findings = &set.held_settled;
  set.slices[last].carried = &set.held_carried;
  set.slices[last + 1].findings = &set.held_continued;
  set.slices[last + 1].carried = &set.held_carried;
}

void Scan::PassPending() {
  if (!pending_) return;
  RoundSet& set = sets_[(round_ + 1) % 2];
  RoundBytes bytes(set.segments);
  const std::uint64_t round = set.segments.front().start;
  // A lane's carried bytes belong to its settled findings, which come before its others.
  std::string_view carried;
  const std::string* carried_of = nullptr;
  for (const Slice& slice : set.slices) {
    if (slice.carried != carried_of) {
      carried_of = slice.carried;
      carried = *carried_of;
    }
    for (std::size_t i = slice.from; i < slice.findings->size(); ++i) {
      const std::uint32_t counted_before = i == slice.from ? slice.counted_before : 0;
      passer_.Pass((*slice.findings)[i], counted_before, round, slice.first_line, bytes, carried);
    }
  }
  pending_ = false;
}

void Scan::Finish() {
  RoundSet& set = sets_[(round_ + 1) % 2];
  exact_->Finish();
  RoundBytes bytes(set.segments);
  std::string_view carried = exact_->carried;
  for (const Finding& finding : exact_->continued) {
    passer_.Pass(finding, 0, set.segments.front().start, exact_->first_line(), bytes, carried);
  }
}

}  // namespace

bool ScanInParallel(const ParallelScan& how, const ReadAt& read, CountingSink& sink,
                    const std::function<bool()>& keep_going, std::string& error) {
  ParallelScan within = how;
  within.threads = static_cast<unsigned>(
      std::clamp<std::uint64_t>(kMostRound / how.segment, 1, std::max(how.threads, 1u)));
  Scan scan(within, read, sink);
  const std::uint64_t round = std::uint64_t{within.segment} * within.threads;
  std::uint64_t base = 0;
  for (bool more = true; more; base += round) {
    scan.Start(base);
    if (keep_going()) scan.PassPending();
    if (!scan.Wait(error, more)) {
      scan.PassCounted();
      return false;
    }
    if (!keep_going()) {
      scan.PassCounted();
      return true;
    }
  }
  scan.PassPending();
  if (keep_going()) scan.Finish();
  scan.PassCounted();
  return true;
}
