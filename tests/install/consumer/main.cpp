// Prints the check value of "123456789" with both routines of the installed library.
#include <cstdint>
#include <cstdio>

#include "hj212_crc16.h"
#include "hj212_crc16_bulk.h"

int main() {
  const std::uint8_t digits[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
  std::printf("%04X %04X\n", static_cast<unsigned>(Hj212Crc16(digits, 9)),
              static_cast<unsigned>(Hj212Crc16Bulk(digits, 9)));
  return 0;
}
