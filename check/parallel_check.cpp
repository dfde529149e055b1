#include "hj212/parallel_check.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "detail/packet_scanner.h"
#include "detail/progress.h"

namespace {

using hj212::detail::PacketScanner;

// One report the sink takes as it is, or a run of those it only counts, kept until its turn:
// 24 bytes, since a segment dense with bad headers holds one every four bytes. A packet's bytes
// are kept beside the findings (Lane::carried), since its segment may be read over by then.
struct Finding {
  enum Bits : std::uint8_t { kText = 1, kLowerCase = 2, kCounted = 4, kFoundSizeShift = 4 };
  std::uint32_t counted = 0;  // with kCounted: how many of the run are packets
  std::int32_t line = 0;      // from the line that its lane's findings count from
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

// A good packet in a lane's own segment, where the lane of the segment before may meet it.
struct GoodPacket {
  std::uint32_t at = 0;  // from the segment's first byte
  std::uint32_t declared_length = 0;
  std::uint32_t finding = 0;  // the index of the finding that holds it
  std::uint32_t counted = 0;  // if that is a counted run: its packets up to this one
};

class Lane;

// The line of a report passed on, known by then.
class KnownLine final : public Hj212LineSource {
 public:
  explicit KnownLine(std::uint64_t line) : line_(line) {}
  std::uint64_t LineAt(std::uint64_t /*offset*/) override { return line_; }

 private:
  std::uint64_t line_;
};

// Passes reports on in file order, each run of counted ones as one number, however many lanes
// it came from: found and kept by the threads, or as the exact scanner finds them.
class Passer {
 public:
  explicit Passer(Hj212PacketSink& sink) : sink_(sink) {}

  // From findings[from] on, leaving out the first `counted_before` packets of a counted run
  // there; then clears them.
  void PassAll(Lane& lane, std::size_t from, std::uint32_t counted_before);
  void Count(std::uint32_t packets) {
    counting_ = true;
    counted_ += packets;
  }
  // `packet` with its place on `line`.
  void PassPacket(const Hj212Packet& packet, std::uint64_t line) {
    PassCounted();
    KnownLine known(line);
    Hj212Packet passed = packet;
    passed.start = Hj212Place::At(known, 0);
    sink_.OnPacket(passed);
  }
  void PassText(std::uint64_t line) {
    PassCounted();
    KnownLine known(line);
    sink_.OnTextOutside(Hj212Place::At(known, 0));
  }
  void PassCounted() {
    if (counting_) sink_.OnCounted(counted_);
    counting_ = false;
    counted_ = 0;
  }

 private:
  void Pass(const Finding& finding, std::uint64_t origin_line, std::string_view& bytes);

  Hj212PacketSink& sink_;
  bool counting_ = false;
  std::uint64_t counted_ = 0;
};

// A scanner works with the marks of the thread that feeds it, for as long as it is fed.
class MarksTraded {
 public:
  MarksTraded(PacketScanner& scanner, PacketScanner::Marks& marks)
      : scanner_(scanner), marks_(marks) {
    scanner_.TradeMarks(marks_);
  }
  ~MarksTraded() { scanner_.TradeMarks(marks_); }
  MarksTraded(const MarksTraded&) = delete;
  MarksTraded& operator=(const MarksTraded&) = delete;

 private:
  PacketScanner& scanner_;
  PacketScanner::Marks& marks_;
};

// A scanner and what it found: first in its own segment, then beyond it, where it looks for the
// first good packet that the next segment's scanner found too.
class Lane final : public Hj212PacketSink {
 public:
  explicit Lane(const Hj212CountedReports& counted) : counted_(counted), scanner_(*this) {}

  // A fresh scanner for the segment at `origin`.
  void Start(std::uint64_t origin) {
    origin_ = origin;
    passer_ = nullptr;
    findings.clear();
    carried.clear();
    goods.clear();
    met = false;
    scanner_.Restart();
  }
  // Feeds the lane its own segment. Its good packets in the first `look_ahead` bytes are where
  // the lane before may meet it; beyond them the scanner counts those the sink only counts.
  // Returns the segment's line ends.
  std::uint64_t FeedOwn(const std::uint8_t* bytes, std::size_t size, std::size_t look_ahead,
                        PacketScanner::Marks& marks) {
    const MarksTraded traded(scanner_, marks);
    const std::size_t first = std::min(size, look_ahead);
    keep_goods_ = true;
    scanner_.Feed(bytes, first);
    keep_goods_ = false;
    scanner_.Feed(bytes + first, size - first);
    return scanner_.LineEndsFed();
  }
  // Feeds it bytes of a later segment, which starts at `start`, until it meets `theirs`, the
  // good packets that segment's own lane found. Once the lane is known to be the exact one,
  // what it finds may go to a passer at once instead (PassFound).
  void FeedUntilMeeting(const std::uint8_t* bytes, std::size_t size, std::uint64_t start,
                        const std::vector<GoodPacket>& theirs);
  void FeedUntilMeeting(const std::uint8_t* bytes, std::size_t size, std::uint64_t start,
                        const std::vector<GoodPacket>& theirs, PacketScanner::Marks& marks) {
    const MarksTraded traded(scanner_, marks);
    FeedUntilMeeting(bytes, size, start, theirs);
  }
  void Finish() { scanner_.Finish(); }

  void PassFound(Passer& passer) { passer_ = &passer; }
  // The line of its origin, which the lines of its findings count from, once it is known.
  void set_origin_line(std::uint64_t line) { origin_line_ = line; }
  std::uint64_t origin_line() const { return origin_line_; }

  void OnPacket(const Hj212Packet& packet) override;
  void OnTextOutside(const Hj212Place& start) override;
  // Each good packet is needed where a meeting may be.
  Hj212CountedReports CountedReports() const override {
    Hj212CountedReports counted = counted_;
    if (keep_goods_ || theirs_ != nullptr) counted.good_packets_up_to = 0;
    return counted;
  }
  void OnCounted(std::uint64_t packets) override;

  std::vector<Finding> findings;
  std::string carried;            // the bytes of the packets among them, in order
  std::vector<GoodPacket> goods;  // in its own segment
  bool met = false;               // with theirs[met_good]
  std::size_t met_good = 0;

 private:
  Finding& Record(const Hj212Place& place);
  Finding& Counted();
  void Good(std::uint64_t where, std::uint32_t declared_length, std::uint32_t counted);

  // Asked of the sink once: there is a stretch of text at nearly every line.
  const Hj212CountedReports counted_;
  PacketScanner scanner_;
  std::uint64_t origin_ = 0;
  std::uint64_t origin_line_ = 1;
  Passer* passer_ = nullptr;
  bool keep_goods_ = false;
  const std::vector<GoodPacket>* theirs_ = nullptr;  // while looking for a meeting
  std::uint64_t their_start_ = 0;
  std::size_t index_ = 0;  // in theirs
};

// Small pieces, so that a lane stops soon after the meeting.
constexpr std::size_t kMeetingPiece = 4096;

void Lane::FeedUntilMeeting(const std::uint8_t* bytes, std::size_t size, std::uint64_t start,
                            const std::vector<GoodPacket>& theirs) {
  theirs_ = &theirs;
  their_start_ = start;
  index_ = 0;
  for (std::size_t done = 0; done < size && !met; done += kMeetingPiece) {
    scanner_.Feed(bytes + done, std::min(kMeetingPiece, size - done));
  }
  theirs_ = nullptr;
}

// Only the reports passed on as they are get their line: counting up to each of a log's
// packets would cost a third of the scan.
Finding& Lane::Record(const Hj212Place& place) {
  Finding& finding = findings.emplace_back();
  finding.line = static_cast<std::int32_t>(place.line() - 1);
  return finding;
}

Finding& Lane::Counted() {
  if (findings.empty() || !findings.back().has(Finding::kCounted)) {
    findings.emplace_back().bits = Finding::kCounted;
  }
  return findings.back();
}

void Lane::OnPacket(const Hj212Packet& packet) {
  if (met) return;
  const bool good = packet.fault == Hj212PacketFault::kNone;
  const std::uint64_t where = origin_ + packet.start.offset();
  const bool counted = counted_.Counts(packet);
  if (passer_ != nullptr) {
    if (counted) {
      passer_->Count(1);
    } else {
      passer_->PassPacket(packet, origin_line_ + packet.start.line() - 1);
    }
    if (good) Good(where, packet.declared_length, 0);
    return;
  }
  if (counted) {
    const std::uint32_t count = ++Counted().counted;
    if (good) Good(where, packet.declared_length, count);
    return;
  }
  Finding& finding = Record(packet.start);
  finding.fault = static_cast<std::uint8_t>(packet.fault);
  finding.declared_length = static_cast<std::uint16_t>(packet.declared_length);
  finding.found_length = static_cast<std::uint16_t>(packet.found_length);
  finding.found_check = packet.found_check;
  finding.computed_check = packet.computed_check;
  finding.size = static_cast<std::uint16_t>(packet.bytes.size());
  finding.span = static_cast<std::uint16_t>(packet.span);
  carried.append(packet.bytes);
  if (!packet.found.empty()) {
    finding.found_at = static_cast<std::uint16_t>(packet.found.data() - packet.bytes.data());
  }
  finding.bits |= static_cast<std::uint8_t>(packet.found.size() << Finding::kFoundSizeShift);
  if (packet.lower_case_check) finding.bits |= Finding::kLowerCase;
  if (good) Good(where, packet.declared_length, 0);
}

void Lane::OnTextOutside(const Hj212Place& start) {
  if (met) return;
  if (passer_ != nullptr) {
    if (counted_.text) {
      passer_->Count(0);
    } else {
      passer_->PassText(origin_line_ + start.line() - 1);
    }
  } else if (counted_.text) {
    Counted();
  } else {
    Record(start).bits |= Finding::kText;
  }
}

void Lane::OnCounted(std::uint64_t packets) {
  if (met) return;
  if (passer_ != nullptr) {
    passer_->Count(static_cast<std::uint32_t>(packets));
  } else {
    Counted().counted += static_cast<std::uint32_t>(packets);
  }
}

// Packets come in file order, so the search only ever moves forward. One that starts before
// their segment is none of theirs: they were fed nothing before it.
void Lane::Good(std::uint64_t where, std::uint32_t declared_length, std::uint32_t counted) {
  if (keep_goods_) {
    goods.push_back({static_cast<std::uint32_t>(where - origin_), declared_length,
                     static_cast<std::uint32_t>(findings.size() - 1), counted});
    return;
  }
  if (theirs_ == nullptr || where < their_start_) return;
  const std::vector<GoodPacket>& theirs = *theirs_;
  const auto at = static_cast<std::uint32_t>(where - their_start_);
  while (index_ < theirs.size() && theirs[index_].at < at) ++index_;
  if (index_ < theirs.size() && theirs[index_].at == at &&
      theirs[index_].declared_length == declared_length) {
    met = true;
    met_good = index_;
  }
}

void Passer::PassAll(Lane& lane, std::size_t from, std::uint32_t counted_before) {
  std::string_view bytes = lane.carried;
  for (std::size_t i = 0; i < lane.findings.size(); ++i) {
    const Finding& finding = lane.findings[i];
    if (i < from) {
      if (!finding.has(Finding::kCounted) && !finding.has(Finding::kText)) {
        bytes.remove_prefix(finding.size);
      }
      continue;
    }
    if (i == from && finding.has(Finding::kCounted)) {
      Count(finding.counted - counted_before);
      continue;
    }
    Pass(finding, lane.origin_line(), bytes);
  }
  lane.findings.clear();
  lane.carried.clear();
}

// `bytes` holds the bytes of the packets from this finding on.
void Passer::Pass(const Finding& finding, std::uint64_t origin_line, std::string_view& bytes) {
  if (finding.has(Finding::kCounted)) {
    Count(finding.counted);
    return;
  }
  const std::uint64_t line = origin_line + finding.line;
  if (finding.has(Finding::kText)) {
    PassText(line);
    return;
  }
  Hj212Packet packet;
  packet.fault = static_cast<Hj212PacketFault>(finding.fault);
  packet.declared_length = finding.declared_length;
  packet.found_length = finding.found_length;
  packet.found_check = finding.found_check;
  packet.computed_check = finding.computed_check;
  packet.lower_case_check = finding.has(Finding::kLowerCase);
  packet.bytes = bytes.substr(0, finding.size);
  bytes.remove_prefix(finding.size);
  packet.span = finding.span;
  packet.found = packet.bytes.substr(finding.found_at, finding.bits >> Finding::kFoundSizeShift);
  PassPacket(packet, line);
}

// A segment's bytes must lie at a page boundary: the kernel copies into a buffer 16 bytes off a
// cache line (where a large vector's lie) at a sixth of the speed (input_file.h).
struct PageAligned {
  void operator()(std::uint8_t* bytes) const { ::operator delete[](bytes, kPage); }
  static constexpr std::align_val_t kPage{4096};
};

// A thread's own buffers for the segments it reads, the one given back last taken first: the
// kernel copies into a buffer that is still in the thread's own cache faster than into one that
// another core used last (README, on the threads' time in the kernel). A thread holds a buffer
// from reading its segment until that is passed on: two or three at once in a log, never more
// than the slots.
class BufferPool {
 public:
  std::uint8_t* Take(std::size_t size) {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (free_.empty()) {
      all_.emplace_back(static_cast<std::uint8_t*>(::operator new[](size, PageAligned::kPage)));
      return all_.back().get();
    }
    std::uint8_t* bytes = free_.back();
    free_.pop_back();
    return bytes;
  }
  void Give(std::uint8_t* bytes) {
    const std::lock_guard<std::mutex> lock(mutex_);
    free_.push_back(bytes);
  }

 private:
  std::mutex mutex_;
  std::vector<std::unique_ptr<std::uint8_t[], PageAligned>> all_;
  std::vector<std::uint8_t*> free_;
};

// What each thread keeps of its own: the buffers it reads into, and the marks its scanners work
// with, which stay in its core's cache.
struct Worker {
  BufferPool buffers;
  PacketScanner::Marks marks = PacketScanner::NewMarks();
};

// Where one segment of the file is read and scanned, again for a later one once it is passed
// on. The states count the segments: slot k holds segment k, k + slots, k + 2 * slots...
struct Slot {
  std::uint8_t* bytes = nullptr;  // in the pool of the thread that read it
  BufferPool* pool = nullptr;
  std::size_t size = 0;
  std::uint64_t line_ends = 0;
  std::string error;
  std::unique_ptr<Lane> lane;
  // Each is the segment's number plus one once it holds: read and scanned by its own lane;
  // the lane's findings complete (it has gone on into the next segment, or need not).
  std::atomic<std::uint64_t> settled{0};
  std::atomic<std::uint64_t> done{0};
  // Of this segment and the next, how many are settled: the thread that settles the second
  // one takes this lane on into the next segment.
  std::atomic<int> pair{0};
};

// The threads take the segments in turn, each as soon as its slot is free, and never wait for
// one another; the caller's thread follows the exact scanner through them in file order and
// passes on what it found.
class SegmentedCheck {
 public:
  SegmentedCheck(const Hj212ParallelOptions& how, const Hj212ReadAt& read, Hj212PacketSink& sink)
      : how_(how),
        read_(read),
        passer_(sink),
        workers_(std::max(how.threads, 1u)),
        slots_(2 * std::max(how.threads, 1u) + 2),
        counted_(sink.CountedReports()),
        spare_(std::make_unique<Lane>(counted_)) {
    for (Slot& slot : slots_) slot.lane = std::make_unique<Lane>(counted_);
  }

  ~SegmentedCheck() { Stop(); }
  SegmentedCheck(const SegmentedCheck&) = delete;
  SegmentedCheck& operator=(const SegmentedCheck&) = delete;

  bool Run(const std::function<bool()>& keep_going, std::string& error);

 private:
  Slot& slot(std::uint64_t k) { return slots_[k % slots_.size()]; }
  bool Short(std::uint64_t k) { return slot(k).size < how_.segment || !slot(k).error.empty(); }
  // How far a lane goes on into the next segment (16 KiB of 128, more than the longest packet):
  // in a log two lanes meet within a packet or two of the cut. Where they have not met by then,
  // the exact scanner goes on from there alone, and the threads keep no more of what input too
  // damaged to meet gives. A segment's own good packets are kept one by one only that far.
  std::size_t LookAhead(std::size_t size) const {
    return std::min(size, std::max<std::size_t>(how_.segment / 8, 1));
  }
  void Work(Worker& me);
  void Settle(std::uint64_t k, Worker& me);
  void TakeOn(std::uint64_t k, Worker& me);
  void AwaitSettled(std::uint64_t k);
  void AwaitDone(std::uint64_t k);
  void Release(std::uint64_t k);
  bool End(Lane& exact, std::uint64_t k, std::string& error);
  void Stop();

  const Hj212ParallelOptions& how_;
  const Hj212ReadAt& read_;
  Passer passer_;
  std::vector<Worker> workers_;  // one for each thread
  std::vector<std::thread> threads_;
  std::vector<Slot> slots_;
  const Hj212CountedReports counted_;
  std::unique_ptr<Lane> spare_;         // in the slot of a lane that goes on alone as the exact one
  std::atomic<std::uint64_t> next_{0};  // the segment the next free thread takes
  std::atomic<std::uint64_t> released_{0};  // the segments below are passed on
  std::atomic<std::uint64_t> end_{std::numeric_limits<std::uint64_t>::max()};  // none from here
  std::atomic<bool> stop_{false};
  Progress released_progress_;  // of released_ and stop_, which the threads wait for
  Progress settled_progress_;   // of the slots' states, which the caller's thread waits for
  std::uint64_t line_ = 1;      // of the first byte of the segment being passed on
};

void SegmentedCheck::Work(Worker& me) {
  for (;;) {
    const std::uint64_t k = next_.fetch_add(1, std::memory_order_relaxed);
    if (k >= end_.load(std::memory_order_acquire)) return;
    released_progress_.Await([&] {
      return stop_.load(std::memory_order_relaxed) ||
             k < released_.load(std::memory_order_acquire) + slots_.size();
    });
    if (stop_.load(std::memory_order_relaxed)) return;
    Settle(k, me);
  }
}

void SegmentedCheck::Settle(std::uint64_t k, Worker& me) {
  Slot& s = slot(k);
  s.bytes = me.buffers.Take(how_.segment);
  s.pool = &me.buffers;
  s.error.clear();
  const long got = read_(k * how_.segment, s.bytes, how_.segment, s.error);
  s.size = got < 0 ? 0 : static_cast<std::size_t>(got);
  s.lane->Start(k * how_.segment);
  s.line_ends = s.lane->FeedOwn(s.bytes, s.size, LookAhead(s.size), me.marks);
  const bool last = Short(k);
  if (last) {
    std::uint64_t end = end_.load(std::memory_order_relaxed);
    while (k + 1 < end && !end_.compare_exchange_weak(end, k + 1)) {
    }
  }
  s.settled.store(k + 1, std::memory_order_release);
  // The input ends within the last segment: its lane has no next one to go on into.
  if (last) s.done.store(k + 1, std::memory_order_release);
  settled_progress_.Told();
  if (k > 0 && slot(k - 1).pair.fetch_add(1, std::memory_order_acq_rel) == 1) TakeOn(k - 1, me);
  if (!last && s.pair.fetch_add(1, std::memory_order_acq_rel) == 1) TakeOn(k, me);
}

// Both segment k and the next are settled: k's lane goes on into the next until they meet.
void SegmentedCheck::TakeOn(std::uint64_t k, Worker& me) {
  Slot& s = slot(k);
  if (!Short(k)) {
    Slot& next = slot(k + 1);
    s.lane->FeedUntilMeeting(next.bytes, LookAhead(next.size), (k + 1) * how_.segment,
                             next.lane->goods, me.marks);
  }
  s.done.store(k + 1, std::memory_order_release);
  settled_progress_.Told();
}

void SegmentedCheck::AwaitSettled(std::uint64_t k) {
  settled_progress_.Await([&] { return slot(k).settled.load(std::memory_order_acquire) == k + 1; });
}

void SegmentedCheck::AwaitDone(std::uint64_t k) {
  settled_progress_.Await([&] { return slot(k).done.load(std::memory_order_acquire) == k + 1; });
}

// Once no lane reads segment k or its lane any more: its lane has gone on into the next
// segment, as the one before it did into this one before that one was released.
void SegmentedCheck::Release(std::uint64_t k) {
  AwaitDone(k);
  slot(k).pool->Give(slot(k).bytes);
  line_ += slot(k).line_ends;
  slot(k).pair.store(0, std::memory_order_relaxed);
  released_.store(k + 1, std::memory_order_release);
  released_progress_.Told();
}

// The input ended, or reading failed, within segment k, which `exact` has been fed.
bool SegmentedCheck::End(Lane& exact, std::uint64_t k, std::string& error) {
  error = slot(k).error;
  if (error.empty()) {
    exact.Finish();
    passer_.PassAll(exact, 0, 0);
  }
  passer_.PassCounted();
  return error.empty();
}

void SegmentedCheck::Stop() {
  stop_.store(true, std::memory_order_relaxed);
  released_progress_.Told();
  for (std::thread& thread : threads_) thread.join();
  threads_.clear();
}

// The exact scanner is the lane of segment k, from findings[from] on; or, where that lane met
// no lane after it, it goes on alone in the caller's thread through the segments after.
bool SegmentedCheck::Run(const std::function<bool()>& keep_going, std::string& error) {
  for (unsigned t = 0; t < std::max(how_.threads, 1u); ++t) {
    threads_.emplace_back([this, t] { Work(workers_[t]); });
  }
  std::uint64_t k = 0;
  std::size_t from = 0;
  std::uint32_t counted_before = 0;
  // The meeting packet itself is the earlier lane's last finding.
  const auto met_at = [&](const GoodPacket& meeting) {
    from = meeting.counted > 0 ? meeting.finding : meeting.finding + 1;
    counted_before = meeting.counted;
  };
  for (;;) {
    AwaitSettled(k);
    AwaitDone(k);
    if (!keep_going()) break;
    Lane& lane = *slot(k).lane;
    lane.set_origin_line(line_);
    passer_.PassAll(lane, from, counted_before);
    if (Short(k)) return End(lane, k, error);
    if (lane.met) {
      met_at(slot(k + 1).lane->goods[lane.met_good]);
      Release(k++);
      continue;
    }
    // Alone from here, passing on what it finds at once: the lane is the exact one's, and the
    // slot gets the spare.
    std::unique_ptr<Lane> exact = std::move(slot(k).lane);
    slot(k).lane = std::move(spare_);
    exact->PassFound(passer_);
    Release(k++);
    for (std::size_t fed = LookAhead(slot(k).size);; Release(k++), fed = 0) {
      AwaitSettled(k);
      if (!keep_going()) {
        passer_.PassCounted();
        return true;
      }
      Slot& s = slot(k);
      exact->FeedUntilMeeting(s.bytes + fed, s.size - fed, k * how_.segment, s.lane->goods);
      if (exact->met || Short(k)) break;
    }
    if (!exact->met) return End(*exact, k, error);
    met_at(slot(k).lane->goods[exact->met_good]);
    spare_ = std::move(exact);
  }
  passer_.PassCounted();
  return true;
}

}  // namespace

bool Hj212CheckInParallel(const Hj212ParallelOptions& options, const Hj212ReadAt& read,
                          Hj212PacketSink& sink, const std::function<bool()>& keep_going,
                          std::string& error) {
  SegmentedCheck check(options, read, sink);
  return check.Run(keep_going, error);
}
