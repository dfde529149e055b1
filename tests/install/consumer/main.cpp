// Prints the check value of "123456789" with both routines of the installed library, and the
// packet that frames "abc" without its CR LF (a line that reads the same on every system).
#include <cstdint>
#include <cstdio>
#include <string>

#include "hj212_crc16.h"
#include "hj212_crc16_bulk.h"
#include "hj212_packet.h"

int main() {
  const std::uint8_t digits[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
  const std::uint8_t abc[] = {'a', 'b', 'c'};
  std::string packet;
  Hj212AppendPacket(abc, 3, packet);
  std::printf("%04X %04X %.*s\n", static_cast<unsigned>(Hj212Crc16(digits, 9)),
              static_cast<unsigned>(Hj212Crc16Bulk(digits, 9)), static_cast<int>(packet.size() - 2),
              packet.data());
  return 0;
}
