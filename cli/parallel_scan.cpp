#include "parallel_scan.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>
#include <optional>
#include <vector>

#include "crew.h"
#include "detail/count_line_ends.h"

namespace {

// One report, kept until its turn: 24 bytes, since a segment dense with bad headers holds one
// every four bytes. The packet's bytes, `found` among them, stay in the round's segments until
// it is passed on.
struct Finding {
  enum Bits : std::uint8_t { kText = 1, kLowerCase = 2, kLineKnown = 4, kFoundSizeShift = 4 };
  // The offset in the file; or, with kLineKnown, the line, for a packet that began in an
  // earlier round, whose bytes are gone by the time it is passed on.
  std::uint64_t where = 0;
  std::uint16_t declared_length = 0;
  std::uint16_t found_length = 0;
  std::uint16_t found_check = 0;
  std::uint16_t computed_check = 0;
  std::uint16_t size = 0;  // of the packet's bytes
  std::uint16_t span = 0;
  std::uint16_t found_at = 0;  // in the bytes
  std::uint8_t fault = 0;
  std::uint8_t bits = 0;

  bool text() const { return (bits & kText) != 0; }
  bool good() const { return !text() && fault == 0; }
};
static_assert(sizeof(Finding) == 24, "findings are kept by the segmentful");
static_assert(kHj212MaxDeclarableLength + 13 <= 0xFFFF,
              "lengths and a packet's bytes fit in 16 bits");
static_assert(static_cast<int>(Hj212PacketFault::kNone) == 0, "fault 0 is a good packet");

// Both are good packets found in this round, where their offsets are kept.
bool SameGoodPacket(const Finding& a, const Finding& b) {
  return a.good() && b.good() && a.where == b.where && a.declared_length == b.declared_length;
}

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
  void Start(std::uint64_t origin, std::uint64_t origin_line) {
    origin_ = origin;
    origin_line_ = origin_line;
    scanner_.emplace(*this);
  }
  void Settle(std::uint64_t round, const std::uint8_t* bytes, std::size_t size) {
    round_ = round;
    settled.clear();
    carried.clear();
    continued.clear();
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

  void OnPacket(const Hj212Packet& packet) override;
  void OnTextOutside(const Hj212Place& start) override;

  void set_origin_line(std::uint64_t line) { origin_line_ = line; }

  std::vector<Finding> settled;
  std::vector<Finding> continued;
  std::string carried;  // the bytes of the packets that began in an earlier round, in order
  bool met = false;     // with the good packet segments[met_segment].lane->settled[met_index]
  std::size_t met_segment = 0;
  std::size_t met_index = 0;

 private:
  Finding& Record(const Hj212Place& place);
  void LookForMeeting(const Finding& good);

  std::optional<Hj212PacketScanner> scanner_;
  std::uint64_t origin_ = 0;
  std::uint64_t origin_line_ = 1;
  std::uint64_t round_ = 0;  // where the round's bytes begin
  std::vector<Finding>* into_ = &settled;
  std::size_t fed_to_ = 0;
  const std::vector<Segment>* segments_ = nullptr;  // while going on
  std::size_t next_ = 0;                            // the segment looked at for a meeting
  std::size_t index_ = 0;                           // in its findings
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

Finding& Lane::Record(const Hj212Place& place) {
  Finding& finding = into_->emplace_back();
  finding.where = origin_ + place.offset();
  // Counting the lines up to each packet here would cost a third of the scan; only a packet
  // that began in an earlier round, whose bytes will be gone, needs its line now.
  if (finding.where < round_) {
    finding.where = origin_line_ + place.line() - 1;
    finding.bits |= Finding::kLineKnown;
  }
  return finding;
}

void Lane::OnPacket(const Hj212Packet& packet) {
  if (met) return;
  Finding& finding = Record(packet.start);
  finding.fault = static_cast<std::uint8_t>(packet.fault);
  finding.declared_length = static_cast<std::uint16_t>(packet.declared_length);
  finding.found_length = static_cast<std::uint16_t>(packet.found_length);
  finding.found_check = packet.found_check;
  finding.computed_check = packet.computed_check;
  finding.size = static_cast<std::uint16_t>(packet.bytes.size());
  finding.span = static_cast<std::uint16_t>(packet.span);
  if ((finding.bits & Finding::kLineKnown) != 0) carried.append(packet.bytes);
  if (!packet.found.empty()) {
    finding.found_at = static_cast<std::uint16_t>(packet.found.data() - packet.bytes.data());
  }
  finding.bits |= static_cast<std::uint8_t>(packet.found.size() << Finding::kFoundSizeShift);
  if (packet.lower_case_check) finding.bits |= Finding::kLowerCase;
  const bool in_round = (finding.bits & Finding::kLineKnown) == 0;
  if (segments_ != nullptr && finding.good() && in_round) LookForMeeting(finding);
}

void Lane::OnTextOutside(const Hj212Place& start) {
  if (met) return;
  Record(start).bits |= Finding::kText;
}

// Findings come in file order, so the search only ever moves forward.
void Lane::LookForMeeting(const Finding& good) {
  const std::vector<Segment>& segments = *segments_;
  while (next_ < segments.size() && good.where >= segments[next_].start + segments[next_].size) {
    ++next_;
    index_ = 0;
  }
  if (next_ == segments.size() || good.where < segments[next_].start) return;
  const std::vector<Finding>& theirs = segments[next_].lane->settled;
  while (index_ < theirs.size() && theirs[index_].where < good.where) ++index_;
  if (index_ < theirs.size() && SameGoodPacket(theirs[index_], good)) {
    met = true;
    met_segment = next_;
    met_index = index_;
  }
}

// The lines of the places in a round, counted on demand as its reports are passed on in file
// order: each byte is counted once, and none unless a line is asked for. And the bytes of its
// packets, from the segments, joined where a packet crosses a cut.
class RoundLines final : public Hj212LineSource {
 public:
  RoundLines(const std::vector<Segment>& segments, std::uint64_t first_line)
      : segments_(segments), line_(first_line), at_(segments.front().start) {}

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

  std::uint64_t LineAt(std::uint64_t offset) override {
    while (at_ < offset) {
      while (at_ >= segments_[segment_].start + segments_[segment_].size) ++segment_;
      const Segment& segment = segments_[segment_];
      const std::uint64_t stop = std::min<std::uint64_t>(offset, segment.start + segment.size);
      line_ += hj212::detail::CountLineEnds(segment.bytes.get() + (at_ - segment.start),
                                            static_cast<std::size_t>(stop - at_));
      at_ = stop;
    }
    return line_;
  }

 private:
  const std::vector<Segment>& segments_;
  std::uint64_t line_;
  std::uint64_t at_;
  std::size_t segment_ = 0;
  std::string joined_;
};

// `carried` holds the bytes of the packets that began in an earlier round, from this one on.
void Pass(const Finding& finding, RoundLines& lines, std::string_view& carried,
          Hj212PacketSink& sink) {
  const bool line_known = (finding.bits & Finding::kLineKnown) != 0;
  const Hj212Place place =
      line_known ? Hj212Place::AtLine(finding.where) : Hj212Place::At(lines, finding.where);
  if (finding.text()) {
    sink.OnTextOutside(place);
    return;
  }
  Hj212Packet packet;
  packet.start = place;
  packet.fault = static_cast<Hj212PacketFault>(finding.fault);
  packet.declared_length = finding.declared_length;
  packet.found_length = finding.found_length;
  packet.found_check = finding.found_check;
  packet.computed_check = finding.computed_check;
  packet.lower_case_check = (finding.bits & Finding::kLowerCase) != 0;
  if (line_known) {
    packet.bytes = carried.substr(0, finding.size);
    carried.remove_prefix(finding.size);
  } else {
    packet.bytes = lines.Bytes(finding.where, finding.size);
  }
  packet.span = finding.span;
  packet.found = packet.bytes.substr(finding.found_at, finding.bits >> Finding::kFoundSizeShift);
  sink.OnPacket(packet);
}

// What a round found, in file order, waiting to be passed on while the next round is scanned:
// stretches of the findings of the lanes it went through, and the bytes to count lines in.
struct Slice {
  const std::vector<Finding>* findings;
  std::size_t from;
  const std::string* carried;
};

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
  Scan(const ParallelScan& how, const ReadAt& read, Hj212PacketSink& sink)
      : how_(how), read_(read), sink_(sink), crew_(std::max(how.threads, 1u)) {
    for (RoundSet& set : sets_) {
      set.segments = std::vector<Segment>(crew_.size());
      for (Segment& segment : set.segments) {
        segment.bytes.reset(
            static_cast<std::uint8_t*>(::operator new[](how_.segment, PageAligned::kPage)));
      }
    }
    for (unsigned k = 0; k < 2 * crew_.size(); ++k) lanes_.push_back(std::make_unique<Lane>());
    exact_ = lanes_[0].get();
    exact_->Start(0, 1);
  }

  // Starts the round from `base` on the crew.
  void Start(std::uint64_t base);
  // Waits for it: false, with `error`, if reading failed; `more` whether the input goes on.
  bool Wait(std::string& error, bool& more);
  // Passes on what the last round but the running one found.
  void PassPending();
  void Finish();

 private:
  void Settle(RoundSet& set, unsigned k, std::uint64_t base);
  void Chain(RoundSet& set);
  RoundSet& Current() { return sets_[round_ % 2]; }

  const ParallelScan& how_;
  const ReadAt& read_;
  Hj212PacketSink& sink_;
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
  if (k > 0) segment.lane->Start(segment.start, 1);
  segment.lane->Settle(base, segment.bytes.get(), segment.size);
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
    if (k > 0) set.segments[k].lane->set_origin_line(line);
    line += set.segments[k].line_ends;
  }
  next_line_ = line;
  set.slices.clear();
  Lane* lane = exact_;
  std::size_t from = 0;
  for (;;) {
    if (!lane->met) lane->GoOn(set.segments, lane->fed_to(), set.segments.size());
    set.slices.push_back({&lane->settled, from, &lane->carried});
    set.slices.push_back({&lane->continued, 0, &lane->carried});
    if (!lane->met) break;
    from = lane->met_index + 1;
    lane = set.segments[lane->met_segment].lane;
  }
  exact_ = lane;
  set.held_settled.swap(lane->settled);
  set.held_continued.swap(lane->continued);
  set.held_carried.swap(lane->carried);
  const std::size_t last = set.slices.size() - 2;
  set.slices[last] = {&set.held_settled, set.slices[last].from, &set.held_carried};
  set.slices[last + 1] = {&set.held_continued, 0, &set.held_carried};
}

void Scan::PassPending() {
  if (!pending_) return;
  RoundSet& set = sets_[(round_ + 1) % 2];
  RoundLines lines(set.segments, set.first_line);
  // A lane's carried bytes belong to its settled findings, which come before its others.
  std::string_view carried;
  const std::string* carried_of = nullptr;
  for (const Slice& slice : set.slices) {
    if (slice.carried != carried_of) {
      carried_of = slice.carried;
      carried = *carried_of;
    }
    for (std::size_t i = slice.from; i < slice.findings->size(); ++i) {
      Pass((*slice.findings)[i], lines, carried, sink_);
    }
  }
  pending_ = false;
}

// After the last round, whose findings have been passed on: what the exact lane has left.
void Scan::Finish() {
  RoundSet& set = sets_[(round_ + 1) % 2];
  exact_->Finish();
  RoundLines lines(set.segments, set.first_line);
  std::string_view carried = exact_->carried;
  for (const Finding& finding : exact_->continued) Pass(finding, lines, carried, sink_);
}

}  // namespace

bool ScanInParallel(const ParallelScan& how, const ReadAt& read, Hj212PacketSink& sink,
                    const std::function<bool()>& keep_going, std::string& error) {
  Scan scan(how, read, sink);
  const std::uint64_t round = std::uint64_t{how.segment} * std::max(how.threads, 1u);
  std::uint64_t base = 0;
  for (bool more = true; more; base += round) {
    scan.Start(base);
    if (keep_going()) scan.PassPending();
    if (!scan.Wait(error, more)) return false;
    if (!keep_going()) return true;
  }
  scan.PassPending();
  if (keep_going()) scan.Finish();
  return true;
}
