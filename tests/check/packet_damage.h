// The ways a link or a careless writer damages a packet, for the tests that scan random logs.
// The first seven are the ones a serial line makes; the rest come from writers and copies.
#ifndef HJ212_TESTS_CHECK_PACKET_DAMAGE_H_
#define HJ212_TESTS_CHECK_PACKET_DAMAGE_H_

#include <cstddef>
#include <random>
#include <string>

constexpr unsigned kLineDamageKinds = 7;
constexpr unsigned kDamageKinds = 12;

// Damages `packet`, which carries a data segment of `segment_size` bytes, in the way `kind`
// (below kDamageKinds) names, at a place `rng` picks.
inline void Damage(std::string& packet, std::size_t segment_size, unsigned kind,
                   std::mt19937& rng) {
  const std::size_t end = 6 + segment_size;
  switch (kind) {
    case 0:
      packet[2 + rng() % 4] = 'x';
      break;  // a length digit
    case 1:
      packet[end + rng() % 4] ^= 0x01;
      break;  // a check digit
    case 2:
      packet.erase(end + 4, 1);
      break;  // the CR
    case 3:
      packet.erase(end, 6);
      break;  // check value and CR LF
    case 4:
      packet.erase(6 + rng() % (segment_size + 1));
      break;  // cut off
    case 5:
      packet[2] = static_cast<char>('1' + rng() % 9);
      break;  // a span over what follows
    case 6:   // the length's last digit
      packet[5] = static_cast<char>('0' + (packet[5] - '0' + 1 + rng() % 3) % 10);
      break;
    case 7:
      packet[6 + rng() % (segment_size + 1)] ^= 0x04;
      break;  // a data byte
    case 8:
      packet[end + rng() % 4] |= 0x20;
      break;  // lower-case check digits
    case 9:
      packet.insert(6 + rng() % (segment_size + 1), "\r\n");
      break;  // a line break
    case 10:
      packet.erase(end + 5, 1);
      break;  // the LF
    default:
      packet = "##00##00##" + packet.substr(2);
      break;  // headers crowded
  }
}

#endif  // HJ212_TESTS_CHECK_PACKET_DAMAGE_H_
