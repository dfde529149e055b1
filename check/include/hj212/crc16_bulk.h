// The check value of HJ 212 messages at memory speed.
//
// Hj212Crc16Bulk is equivalent to Hj212Crc16 (crc16.h) for every input: same parameters,
// same result, 0x0000 for null or empty input, "123456789" gives 0x2F80. It reads each byte
// once with the widest loads the machine has and needs a few table lookups at the end, so it
// runs at about the speed of XORing the buffer; there is no allocation and no state.
//
// Hj212Crc16Stream gives the same value for data that arrives in pieces: Update with each piece
// in order (pieces of any length, empty ones too), then Value() is the value of all the pieces
// joined, Hj212Crc16Bulk(whole, length). Value() may be read at any point and Update continued.
// The stream's state is eight bytes and a count, so its total may exceed 4 GiB.
#ifndef HJ212_CRC16_BULK_H_
#define HJ212_CRC16_BULK_H_

#include <cstddef>
#include <cstdint>

std::uint16_t Hj212Crc16Bulk(const std::uint8_t* bytes, std::size_t length);

class Hj212Crc16Stream {
 public:
  void Update(const std::uint8_t* bytes, std::size_t length);
  std::uint16_t Value() const;

 private:
  std::uint64_t lanes_ = 0;  // byte k: XOR of the bytes 7 - k (mod 8) before the last one
  std::uint64_t length_ = 0;
};

#endif  // HJ212_CRC16_BULK_H_
