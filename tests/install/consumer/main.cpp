// Uses the installed libraries as another program would, and prints one line (expected.txt):
// the check value of "123456789" with both routines, the packet that frames "abc" without its
// CR LF (a line that reads the same on every system), the explanation of a packet that carries
// the CRC-16/MODBUS of its data segment, and what a check of a small log on two threads finds,
// with the report library's reason for its bad packet.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

#include <hj212/crc16.h>
#include <hj212/crc16_bulk.h>
#include <hj212/explanation.h>
#include <hj212/packet.h>
#include <hj212/packet_scanner.h>
#include <hj212/parallel_check.h>
#include <hj212/report/packet_verdict.h>

namespace {

// Converts nothing: the rules that compare encodings are not tried.
class NoConverter final : public Hj212TextConverter {
 public:
  bool Utf8ToGbk(std::string_view, std::string&) override { return false; }
  bool GbkToUtf8(std::string_view, std::string&) override { return false; }
};

// Remembers the explanation of the first packet that fails, and the line and reason of each.
class Explainer final : public Hj212PacketSink {
 public:
  void OnPacket(const Hj212Packet& packet) override {
    ++packets;
    if (packet.fault == Hj212PacketFault::kNone) return;
    if (const auto explanation = Hj212Explain(packet, nullptr); explanation && rule.empty()) {
      rule = explanation->rule;
    }
    NoConverter converter;
    failures += " line " + std::to_string(packet.start.line()) + ": " +
                hj212::report::JudgePacket(packet, {}, converter).reason;
  }
  void OnTextOutside(const Hj212Place&) override {}

  int packets = 0;
  std::string rule;
  std::string failures;
};

}  // namespace

int main() {
  const std::uint8_t digits[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
  const std::uint8_t abc[] = {'a', 'b', 'c'};
  std::string packet;
  Hj212AppendPacket(abc, 3, packet);
  const std::string modbus = "##00091234567894B37\r\n";
  Explainer explainer;
  Hj212PacketScanner scanner(explainer);
  scanner.Feed(reinterpret_cast<const std::uint8_t*>(modbus.data()), modbus.size());
  scanner.Finish();

  const std::string log = packet + "text\n##0003abc1234\r\n" + packet;
  Explainer threads;
  Hj212ParallelOptions options;
  options.threads = 2;
  options.segment = 16;
  std::string error;
  const bool read = Hj212CheckInParallel(
      options,
      [&log](std::uint64_t offset, std::uint8_t* buffer, std::size_t size, std::string&) {
        const std::size_t got = offset < log.size() ? std::min(size, log.size() - offset) : 0;
        std::copy_n(log.data() + offset, got, buffer);
        return static_cast<long>(got);
      },
      threads, [] { return true; }, error);

  std::printf("%04X %04X %.*s %s, %d packets%s%s\n", static_cast<unsigned>(Hj212Crc16(digits, 9)),
              static_cast<unsigned>(Hj212Crc16Bulk(digits, 9)), static_cast<int>(packet.size() - 2),
              packet.data(), explainer.rule.c_str(), threads.packets, threads.failures.c_str(),
              read ? "" : " (not read)");
  return 0;
}
