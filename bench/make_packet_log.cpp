// Writes a platform log of HJ 212 packets to standard output for the --check benchmark: lines of
// a time stamp and one packet of 100 to 400 bytes, 1 packet in 1,000 damaged (a flipped byte in
// its data, or a wrong length). The same size always gives the same log.
//
//   make_packet_log BYTES > log
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "hj212/packet.h"

namespace {

// A data segment like a logger's real-time data upload, with `fields` pollutant entries.
std::string Segment(std::mt19937_64& rng, int second, int fields) {
  char head[160];
  std::snprintf(head, sizeof head,
                "QN=20240501%06d%03d;ST=22;CN=2011;PW=123456;MN=88888880000001;Flag=5;"
                "CP=&&DataTime=20240501%06d;",
                second, static_cast<int>(rng() % 1000), second);
  std::string segment = head;
  for (int f = 0; f < fields; ++f) {
    char field[64];
    std::snprintf(field, sizeof field, "a%05d-Rtd=%d.%02d,a%05d-Flag=N;", 21000 + f * 3,
                  static_cast<int>(rng() % 500), static_cast<int>(rng() % 100), 21000 + f * 3);
    segment += field;
  }
  segment.back() = '&';
  return segment + '&';
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_packet_log BYTES > log\n");
    return 2;
  }
  const unsigned long long target = std::strtoull(argv[1], nullptr, 10);
  std::mt19937_64 rng(212);
  std::string out;
  unsigned long long written = 0;
  for (long packet = 0; written < target; ++packet) {
    const int second = static_cast<int>(packet % 86400);
    char stamp[40];
    std::snprintf(stamp, sizeof stamp, "2024-05-01 %02d:%02d:%02d.%03d INFO recv ", second / 3600,
                  second / 60 % 60, second % 60, static_cast<int>(packet % 1000));
    out += stamp;
    const std::size_t start = out.size();
    const std::string segment = Segment(rng, second, 1 + static_cast<int>(rng() % 9));
    Hj212AppendPacket(reinterpret_cast<const std::uint8_t*>(segment.data()), segment.size(), out);
    if (rng() % 1000 == 0) {
      if (rng() % 2 == 0) {
        out[start + 6 + rng() % segment.size()] ^= 0x04;
      } else {
        out[start + 5] = out[start + 5] == '9' ? '0' : static_cast<char>(out[start + 5] + 1);
      }
    }
    if (out.size() >= (1 << 20)) {
      written += std::fwrite(out.data(), 1, out.size(), stdout);
      out.clear();
    }
  }
  written += std::fwrite(out.data(), 1, out.size(), stdout);
  return std::fflush(stdout) == 0 ? 0 : 1;
}
