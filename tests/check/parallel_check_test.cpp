// The parallel check against one scanner fed the same bytes: the same reports with the same line
// numbers, in the same order, on the fixtures and on random logs with every kind of damage,
// with segments so small that the cuts fall everywhere: inside headers, data and check values,
// inside runs of '#', between CR and LF; whichever reports the sink only counts.
#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "hj212/packet.h"
#include "hj212/packet_scanner.h"
#include "hj212/parallel_check.h"
#include "packet_damage.h"
#include "packet_recorder.h"

namespace {

// The recorder's line for each report, and the bytes the packet came with: what an explanation
// or a password mask reads.
class BytesRecorder final : public PacketRecorder {
 public:
  void OnPacket(const Hj212Packet& p) override {
    PacketRecorder::OnPacket(p);
    const auto found_at = p.found.empty() ? 0 : p.found.data() - p.bytes.data();
    events.back() += " [" + std::string(p.bytes) + "] span " + std::to_string(p.span) +
                     " found at " + std::to_string(found_at);
  }
};

// Which reports the sink only counts: none (--verbose), the good packets and text (--check), or
// only the short good packets, so that runs of counted ones and packets passed on as they are
// alternate, and the lanes meet at both; those and text, which the scanners count themselves
// as they do with --check, between longer ones passed on.
enum class Counting { kNothing, kGoodAndText, kSomeGood, kShortGoodAndText };

constexpr std::size_t kShort = 100;

class CountingRecorder final : public Hj212PacketSink {
 public:
  explicit CountingRecorder(Counting counting) : counting_(counting) {}

  Hj212CountedReports CountedReports() const override {
    switch (counting_) {
      case Counting::kNothing:
        return {};
      case Counting::kGoodAndText:
        return {kHj212MaxDeclarableLength, true};
      case Counting::kSomeGood:
        return {kShort, false};
      case Counting::kShortGoodAndText:
        return {kShort, true};
    }
    return {};
  }
  void OnCounted(std::uint64_t packets) override {
    recorder_.events.push_back(std::to_string(packets) + " counted");
  }
  void OnPacket(const Hj212Packet& p) override { recorder_.OnPacket(p); }
  void OnTextOutside(const Hj212Place& start) override { recorder_.OnTextOutside(start); }

  const std::vector<std::string>& events() const { return recorder_.events; }

 private:
  Counting counting_;
  BytesRecorder recorder_;
};

// What the parallel scan should pass on: one scanner's reports, each run of those that the sink
// only counts as one number.
class CountedRuns final : public Hj212PacketSink {
 public:
  explicit CountedRuns(Hj212PacketSink& sink) : sink_(sink), counted_(sink.CountedReports()) {}

  void OnPacket(const Hj212Packet& p) override {
    if (counted_.Counts(p)) {
      ++packets_;
      counting_ = true;
      return;
    }
    PassCounted();
    sink_.OnPacket(p);
  }
  void OnTextOutside(const Hj212Place& start) override {
    if (counted_.text) {
      counting_ = true;
      return;
    }
    PassCounted();
    sink_.OnTextOutside(start);
  }
  void PassCounted() {
    if (counting_) sink_.OnCounted(packets_);
    counting_ = false;
    packets_ = 0;
  }

 private:
  Hj212PacketSink& sink_;
  const Hj212CountedReports counted_;
  bool counting_ = false;
  std::uint64_t packets_ = 0;
};

// One scanner fed the input up to `end`: all of it, with Finish; or, where reading failed,
// what comes before the failure, without.
std::vector<std::string> ScanOnce(const std::string& input, Counting counting,
                                  std::size_t end = std::string::npos) {
  CountingRecorder recorder(counting);
  CountedRuns runs(recorder);
  Hj212PacketScanner scanner(runs);
  scanner.Feed(reinterpret_cast<const std::uint8_t*>(input.data()), std::min(end, input.size()));
  if (end == std::string::npos) scanner.Finish();
  runs.PassCounted();
  return recorder.events();
}

struct ParallelOutcome {
  std::vector<std::string> events;
  bool read = false;
  std::string error;
};

// Reading fails at the byte `bad`, if given, as at a bad spot on a disk: a read that reaches
// it gives the bytes before it and an error, and reads after it succeed.
ParallelOutcome ScanAtOnce(const std::string& input, Counting counting, unsigned threads,
                           std::size_t segment, std::size_t bad = std::string::npos) {
  CountingRecorder recorder(counting);
  Hj212ParallelOptions how;
  how.threads = threads;
  how.segment = segment;
  ParallelOutcome outcome;
  outcome.read = Hj212CheckInParallel(
      how,
      [&input, bad](std::uint64_t offset, std::uint8_t* buffer, std::size_t size,
                    std::string& error) {
        if (offset >= input.size()) return 0L;
        std::size_t got = std::min<std::size_t>(size, input.size() - offset);
        if (offset <= bad && bad < offset + got) {
          got = static_cast<std::size_t>(bad - offset);
          error = "Input/output error";
        }
        std::copy_n(input.data() + offset, got, buffer);
        return static_cast<long>(got);
      },
      recorder, [] { return true; }, outcome.error);
  outcome.events = recorder.events();
  return outcome;
}

// Segments of a byte or two only for short inputs: each round wakes every thread.
void ExpectSameAsOneScanner(const std::string& input, const std::string& what) {
  const std::vector<std::size_t> segments = input.size() < 2000
                                                ? std::vector<std::size_t>{1, 2, 3, 5, 16, 61}
                                                : std::vector<std::size_t>{7, 16, 61, 400, 4096};
  for (Counting counting : {Counting::kNothing, Counting::kGoodAndText, Counting::kSomeGood,
                            Counting::kShortGoodAndText}) {
    const std::vector<std::string> expected = ScanOnce(input, counting);
    for (unsigned threads : {2u, 3u, 8u}) {
      for (std::size_t segment : segments) {
        const ParallelOutcome outcome = ScanAtOnce(input, counting, threads, segment);
        ASSERT_TRUE(outcome.read) << outcome.error;
        ASSERT_EQ(outcome.events, expected)
            << what << ", counting " << static_cast<int>(counting) << ", " << threads
            << " threads, segments of " << segment;
      }
    }
  }
}

std::string Packet(const std::string& segment) {
  std::string packet;
  Hj212AppendPacket(reinterpret_cast<const std::uint8_t*>(segment.data()), segment.size(), packet);
  return packet;
}

std::string RandomLog(std::mt19937& rng, int items) {
  const std::string alphabet = "0123456789ABCDEFabcdef=;&,.:-QNSTCPMW #\r\n";
  std::string log;
  for (int item = 0; item < items; ++item) {
    std::string segment(rng() % 3 == 0 ? rng() % 1200 : rng() % 60, ' ');
    for (char& c : segment) c = alphabet[rng() % alphabet.size()];
    switch (rng() % 6) {
      case 0:
        log += "2024-05-01 10:00:00 recv ";
        break;
      case 1:
        log += std::string(1 + rng() % 5, '#');
        break;
      case 2:
        log += "\r";
        break;
      default:
        break;
    }
    std::string packet = Packet(segment);
    if (rng() % 3 == 0) Damage(packet, segment.size(), rng() % kDamageKinds, rng);
    log += packet;
    if (rng() % 4 == 0) log += Packet(Packet(segment));  // a packet inside a packet's data
  }
  if (rng() % 2 == 0) log.erase(log.size() - rng() % std::min<std::size_t>(log.size(), 30));
  return log;
}

TEST(ParallelCheck, ReportsWhatOneScannerReportsOnTheFixtures) {
  for (const char* name : {"good.log", "bad.log", "strict.log", "truncated.log",
                           "hidden_faults.log", "segments.txt", "too_long.txt", "abc.txt"}) {
    std::ifstream file(std::string(HJ212_CLI_FIXTURES) + "/" + name, std::ios::binary);
    ASSERT_TRUE(file) << name;
    const std::string input{std::istreambuf_iterator<char>(file), {}};
    ExpectSameAsOneScanner(input, name);
  }
}

TEST(ParallelCheck, ReportsWhatOneScannerReportsOnRandomLogs) {
  std::mt19937 rng(2121);
  for (int round = 0; round < 60; ++round) {
    ExpectSameAsOneScanner(RandomLog(rng, 1 + static_cast<int>(rng() % 30)),
                           "log " + std::to_string(round));
  }
}

TEST(ParallelCheck, ReportsWhatOneScannerReportsOnTinyInputs) {
  for (const std::string input :
       {"", "#", "##", "##0", "##0003", "##0003abcD701\r", "\r\n", "###", "##0003abcD701\r\n",
        "x##0003abcD701\r\n##", "##00##00##00", "#\r\n#"}) {
    ExpectSameAsOneScanner(input, '"' + input + '"');
  }
}

// Reading the file in order, one thread would report everything before the failed read, then
// the error: where the failure falls at a cut, in a segment's first byte or inside one, with
// the segments after it read without a fault.
TEST(ParallelCheck, ReportsWhatCameBeforeAFailedRead) {
  std::mt19937 rng(4242);
  for (int round = 0; round < 12; ++round) {
    const std::string input = RandomLog(rng, 2 + static_cast<int>(rng() % 30));
    const std::size_t random_place = rng() % input.size();
    for (std::size_t segment : {7u, 61u, 400u}) {
      for (std::size_t bad : {std::size_t{0}, 3 * segment, random_place}) {
        if (bad >= input.size()) continue;
        for (Counting counting : {Counting::kNothing, Counting::kGoodAndText}) {
          const std::vector<std::string> expected = ScanOnce(input, counting, bad);
          for (unsigned threads : {2u, 8u}) {
            const ParallelOutcome outcome = ScanAtOnce(input, counting, threads, segment, bad);
            const std::string what = "log " + std::to_string(round) + ", bad byte " +
                                     std::to_string(bad) + ", " + std::to_string(threads) +
                                     " threads, segments of " + std::to_string(segment);
            ASSERT_FALSE(outcome.read) << what;
            EXPECT_EQ(outcome.error, "Input/output error") << what;
            ASSERT_EQ(outcome.events, expected) << what;
          }
        }
      }
    }
  }
}

}  // namespace
