// A sink for Hj212PacketScanner that writes down each report as one short line, so that tests
// can compare what was found with a table and runs over different chunkings with each other.
#ifndef HJ212_TESTS_CHECK_PACKET_RECORDER_H_
#define HJ212_TESTS_CHECK_PACKET_RECORDER_H_

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "hj212/packet.h"
#include "hj212/packet_scanner.h"

class PacketRecorder : public Hj212PacketSink {
 public:
  void OnPacket(const Hj212Packet& p) override {
    std::string text = std::to_string(p.start.line()) + ' ';
    switch (p.fault) {
      case Hj212PacketFault::kNone:
        text += "ok " + std::to_string(p.declared_length) + (p.lower_case_check ? " lower" : "");
        if (p.found_check != p.computed_check) text += " WRONG";
        break;
      case Hj212PacketFault::kBadLengthDigits:
        text += "length digits " + Escaped(p.found);
        break;
      case Hj212PacketFault::kLengthMismatch:
        text += "length " + std::to_string(p.declared_length) + " found " +
                std::to_string(p.found_length);
        break;
      case Hj212PacketFault::kCheckMismatch:
        text += "check " + Hex(p.found_check) + " computed " + Hex(p.computed_check);
        break;
      case Hj212PacketFault::kBadCheckDigits:
        text += "check digits " + Escaped(p.found);
        break;
      case Hj212PacketFault::kBadLineEnd:
        text += "line end " + Escaped(p.found);
        if (p.found_check != p.computed_check) {
          text += " check " + Hex(p.found_check) + " computed " + Hex(p.computed_check);
        }
        break;
      case Hj212PacketFault::kNoPacketEnd:
        text += "no end " + Escaped(p.found);
        break;
      case Hj212PacketFault::kCutShort:
        text += "cut short " + std::to_string(p.found_length) + " of " +
                std::to_string(p.declared_length);
        break;
      case Hj212PacketFault::kCutAtLineEnd:
        text += "cut short " + std::to_string(p.found_length) + " of " +
                std::to_string(p.declared_length) + " at line end";
        break;
      case Hj212PacketFault::kTruncated:
        text += "truncated " + std::to_string(p.found_length) + " of " +
                std::to_string(p.declared_length);
        break;
      case Hj212PacketFault::kTruncatedHeader:
        text += "truncated header " + Escaped(p.found);
        break;
    }
    events.push_back(text);
  }

  void OnTextOutside(const Hj212Place& start) override {
    events.push_back(std::to_string(start.line()) + " text");
  }

  std::vector<std::string> events;

 private:
  static std::string Hex(std::uint16_t value) {
    char digits[5];
    std::snprintf(digits, sizeof digits, "%04X", value);
    return digits;
  }

  static std::string Escaped(std::string_view bytes) {
    std::string text = "\"";
    for (char c : bytes) {
      if (c == '\r') {
        text += "\\r";
      } else if (c == '\n') {
        text += "\\n";
      } else {
        text += c;
      }
    }
    return text + '"';
  }
};

#endif  // HJ212_TESTS_CHECK_PACKET_RECORDER_H_
