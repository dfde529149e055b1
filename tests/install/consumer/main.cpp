// Prints the check value of "123456789" with both routines of the installed library, the packet
// that frames "abc" without its CR LF (a line that reads the same on every system), and the
// explanation of a packet that carries the CRC-16/MODBUS of its data segment.
#include <cstdint>
#include <cstdio>
#include <string>

#include <hj212/crc16.h>
#include <hj212/crc16_bulk.h>
#include <hj212/explanation.h>
#include <hj212/packet.h>
#include <hj212/packet_scanner.h>

namespace {

// Remembers the explanation of the first packet that fails.
class Explainer : public Hj212PacketSink {
 public:
  void OnPacket(const Hj212Packet& packet) override {
    if (packet.fault == Hj212PacketFault::kNone || !rule.empty()) return;
    if (const auto explanation = Hj212Explain(packet, nullptr)) rule = explanation->rule;
  }
  void OnTextOutside(const Hj212Place&) override {}

  std::string rule;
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
  std::printf("%04X %04X %.*s %s\n", static_cast<unsigned>(Hj212Crc16(digits, 9)),
              static_cast<unsigned>(Hj212Crc16Bulk(digits, 9)), static_cast<int>(packet.size() - 2),
              packet.data(), explainer.rule.c_str());
  return 0;
}
