// A sink that only counts the good packets with data of up to kCountedLength bytes, as
// `hj212crc --check` does, and writes down what it sees: every other report in full (as
// FullRecorder), text not at all, and the counted packets between two others as one number,
// whether they came one by one (from the reference scanner, or asked not to) or in runs.
#ifndef HJ212_TESTS_CHECK_COUNTED_VIEW_H_
#define HJ212_TESTS_CHECK_COUNTED_VIEW_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "full_recorder.h"
#include "hj212/packet_scanner.h"

constexpr std::size_t kCountedLength = 200;

class CountedView final : public FullRecorder {
 public:
  explicit CountedView(bool asks) : asks_(asks) {}

  Hj212CountedReports CountedReports() const override {
    if (!asks_) return {};
    return {kCountedLength, true};
  }
  void OnCounted(std::uint64_t packets) override {
    if (packets == 0) events.push_back("counted nothing");
    counted_ += packets;
  }
  void OnPacket(const Hj212Packet& p) override {
    if (p.fault == Hj212PacketFault::kNone && p.declared_length <= kCountedLength) {
      ++counted_;
      return;
    }
    Flush();
    FullRecorder::OnPacket(p);
  }
  void OnTextOutside(const Hj212Place&) override {}
  // What it saw, once the input has ended.
  std::vector<std::string> Seen() {
    Flush();
    return events;
  }

 private:
  void Flush() {
    if (counted_ > 0) events.push_back(std::to_string(counted_) + " counted");
    counted_ = 0;
  }

  bool asks_;
  std::uint64_t counted_ = 0;
};

#endif  // HJ212_TESTS_CHECK_COUNTED_VIEW_H_
