// A sink that writes down everything a report carries (its place as line and offset, every
// field, the bytes read), one line each, so that two scanners can be compared report for report.
#ifndef HJ212_TESTS_CHECK_FULL_RECORDER_H_
#define HJ212_TESTS_CHECK_FULL_RECORDER_H_

#include <string>
#include <vector>

#include "hj212/packet.h"
#include "hj212/packet_scanner.h"

class FullRecorder : public Hj212PacketSink {
 public:
  void OnPacket(const Hj212Packet& p) override {
    events.push_back(Where(p.start) + " packet " + std::to_string(static_cast<int>(p.fault)) + ' ' +
                     std::to_string(p.declared_length) + ' ' + std::to_string(p.found_length) +
                     ' ' + std::to_string(p.found_check) + ' ' + std::to_string(p.computed_check) +
                     ' ' + (p.lower_case_check ? "a" : "A") + " found[" + std::string(p.found) +
                     "] bytes[" + std::string(p.bytes) + "] span " + std::to_string(p.span));
  }
  void OnTextOutside(const Hj212Place& start) override { events.push_back(Where(start) + " text"); }

  std::vector<std::string> events;

 private:
  static std::string Where(const Hj212Place& place) {
    return std::to_string(place.line()) + ':' + std::to_string(place.offset());
  }
};

#endif  // HJ212_TESTS_CHECK_FULL_RECORDER_H_
