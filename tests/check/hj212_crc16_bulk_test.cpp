// The bulk routine against the bitwise reference, and what the check value can and cannot see.
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "detail/lane_fold.h"
#include "hj212/crc16.h"
#include "hj212/crc16_bulk.h"

namespace {

std::vector<std::uint8_t> RandomBytes(std::mt19937& rng, std::size_t count) {
  std::vector<std::uint8_t> bytes(count);
  for (auto& b : bytes) {
    b = static_cast<std::uint8_t>(rng());
  }
  return bytes;
}

std::uint16_t Reference(const std::vector<std::uint8_t>& bytes) {
  return Hj212Crc16(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
}

TEST(Bulk, EqualsReferenceOnEveryInputOfUpToTwoBytes) {
  std::uint8_t pair[2] = {};
  ASSERT_EQ(Hj212Crc16Bulk(pair, 0), Hj212Crc16(pair, 0));
  for (int first = 0; first < 256; ++first) {
    pair[0] = static_cast<std::uint8_t>(first);
    ASSERT_EQ(Hj212Crc16Bulk(pair, 1), Hj212Crc16(pair, 1)) << first;
    for (int second = 0; second < 256; ++second) {
      pair[1] = static_cast<std::uint8_t>(second);
      ASSERT_EQ(Hj212Crc16Bulk(pair, 2), Hj212Crc16(pair, 2)) << first << ' ' << second;
    }
  }
}

// Every length up to a few hundred, and random ones up to 4 KiB, at each offset from a 32-byte
// boundary: covers the word loop, the SIMD loop, every tail length and unaligned loads.
TEST(Bulk, EqualsReferenceOverLengthsAndAlignments) {
  std::mt19937 rng(2024);
  const std::vector<std::uint8_t> pool = RandomBytes(rng, 4096 + 64);
  std::vector<std::size_t> lengths;
  for (std::size_t n = 0; n <= 300; ++n) lengths.push_back(n);
  for (int i = 0; i < 30; ++i) lengths.push_back(rng() % 4097);
  for (std::size_t offset = 0; offset < 32; ++offset) {
    const std::uint8_t* start = pool.data() + offset;
    for (std::size_t n : lengths) {
      const auto length = static_cast<std::uint32_t>(n);
      ASSERT_EQ(Hj212Crc16Bulk(start, length), Hj212Crc16(start, length))
          << "offset " << offset << " length " << n;
    }
  }
}

// The last byte in lane 7 (bits 56 to 63), the one before it in lane 6, and so on round.
std::uint64_t NaiveFold(const std::uint8_t* bytes, std::size_t length) {
  std::uint64_t lanes = 0;
  for (std::size_t i = 0; i < length; ++i) {
    lanes ^= std::uint64_t{bytes[i]} << (8 * (7 - (length - 1 - i) % 8));
  }
  return lanes;
}

// Each fold implementation on its own, whatever FoldToEnd would choose on this machine.
TEST(LaneFold, EveryImplementationEqualsTheNaiveFold) {
  using Fold = std::uint64_t (*)(const std::uint8_t*, std::size_t);
  std::vector<Fold> folds = {hj212::detail::FoldToEndBaseline, hj212::detail::FoldToEndLong,
                             hj212::detail::FoldToEnd};
#if HJ212_HAVE_AVX2_PATHS
  if (hj212::detail::CpuHasAvx2()) folds.push_back(hj212::detail::FoldToEndAvx2);
#endif
  std::mt19937 rng(7);
  const std::vector<std::uint8_t> pool = RandomBytes(rng, 3000 + 32);
  for (std::size_t offset = 0; offset < 32; ++offset) {
    for (std::size_t n = 0; n <= 3000; n += 1 + n / 16) {
      const std::uint64_t expected = NaiveFold(pool.data() + offset, n);
      for (std::size_t f = 0; f < folds.size(); ++f) {
        ASSERT_EQ(folds[f](pool.data() + offset, n), expected)
            << "fold " << f << " offset " << offset << " length " << n;
      }
    }
  }
}

TEST(Stream, PiecesGiveTheValueOfTheWhole) {
  std::mt19937 rng(99);
  for (int round = 0; round < 300; ++round) {
    const std::vector<std::uint8_t> whole = RandomBytes(rng, rng() % 2000);
    Hj212Crc16Stream stream;
    std::size_t done = 0;
    while (done < whole.size()) {
      const std::size_t piece = std::min<std::size_t>(rng() % 40, whole.size() - done);
      stream.Update(whole.data() + done, piece);  // empty pieces included
      done += piece;
    }
    ASSERT_EQ(stream.Value(), Reference(whole)) << "length " << whole.size();
  }
  EXPECT_EQ(Hj212Crc16Stream().Value(), 0x0000);
}

// A packet's data segment, as a data logger sends it.
const std::string kSegment =
    "QN=20160801085857223;ST=32;CN=1062;PW=100000;MN=010000A8900016F000169DC0;Flag=5;"
    "CP=&&RtdInterval=30&&";

std::vector<std::uint8_t> SegmentBytes() { return {kSegment.begin(), kSegment.end()}; }

// The weakness stated in crc16.h, shown on a real data segment: the same bit flipped in
// two bytes 8 positions apart leaves the value as it was, and so does swapping them.
TEST(Weakness, SameBitFlippedInTwoBytesEightApartGoesUnseen) {
  const std::vector<std::uint8_t> original = SegmentBytes();
  std::vector<std::uint8_t> flipped = original;
  flipped[10] ^= 0x04;  // "QN=2016080..." a digit changes ...
  flipped[18] ^= 0x04;  // ... and another one, 8 bytes on
  ASSERT_NE(flipped, original);
  EXPECT_EQ(Reference(flipped), Reference(original));

  std::vector<std::uint8_t> swapped = original;
  std::swap(swapped[3], swapped[11]);
  ASSERT_NE(swapped, original);
  EXPECT_EQ(Reference(swapped), Reference(original));
}

TEST(Weakness, ThreeBitsFlippedAcrossNeighbouringBytesGoUnseen) {
  const std::vector<std::uint8_t> original = SegmentBytes();
  std::vector<std::uint8_t> damaged = original;
  damaged[30] ^= 0x03;
  damaged[31] ^= 0x01;
  EXPECT_EQ(Reference(damaged), Reference(original));
}

// What it does promise: every change of one byte, and every burst of up to 8 bits in the order
// a serial line sends them (least significant bit of each byte first), changes the value.
TEST(Weakness, EverySingleByteChangeAndEveryShortBurstIsSeen) {
  const std::vector<std::uint8_t> original = SegmentBytes();
  const std::uint16_t value = Reference(original);
  for (std::size_t at = 0; at + 1 < original.size(); ++at) {
    for (unsigned error = 1; error < 256; ++error) {
      std::vector<std::uint8_t> damaged = original;
      damaged[at] ^= static_cast<std::uint8_t>(error);
      ASSERT_NE(Reference(damaged), value) << "byte " << at << " error " << error;
    }
    // Every burst of 2 to 8 bits (first and last bit flipped, any between) from each bit of
    // the byte on, reaching into the next byte where it is long enough.
    for (unsigned span = 2; span <= 8; ++span) {
      for (unsigned inner = 0; inner < (1u << (span - 2)); ++inner) {
        for (unsigned shift = 0; shift < 8; ++shift) {
          const unsigned burst = (1u | (inner << 1) | (1u << (span - 1))) << shift;
          std::vector<std::uint8_t> damaged = original;
          damaged[at] ^= static_cast<std::uint8_t>(burst);
          damaged[at + 1] ^= static_cast<std::uint8_t>(burst >> 8);
          ASSERT_NE(Reference(damaged), value) << "byte " << at << " burst " << burst;
        }
      }
    }
  }
}

}  // namespace
