// The line counter the packet scanner relies on for every line number it reports, against a
// plain count: over every length and alignment that the vector loops, their 255-step flush and
// the byte tail can meet, and the masked count of a partial block.
#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "detail/count_line_ends.h"

namespace {

std::vector<std::uint8_t> LinesOfRandomLength(std::size_t size) {
  std::mt19937 rng(3);
  std::vector<std::uint8_t> bytes(size);
  for (auto& b : bytes) b = rng() % 4 == 0 ? '\n' : static_cast<std::uint8_t>(rng());
  return bytes;
}

std::uint64_t Plain(const std::uint8_t* bytes, std::size_t size) {
  return static_cast<std::uint64_t>(std::count(bytes, bytes + size, '\n'));
}

TEST(CountLineEnds, EqualsAPlainCountOverLengthsAndAlignments) {
  const std::vector<std::uint8_t> pool = LinesOfRandomLength(20000);
  for (std::size_t offset = 0; offset < 32; ++offset) {
    for (std::size_t size = 0; size + offset <= pool.size(); size += size < 600 ? 1 : 997) {
      ASSERT_EQ(hj212::detail::CountLineEnds(pool.data() + offset, size),
                Plain(pool.data() + offset, size))
          << "offset " << offset << " size " << size;
    }
  }
}

// More than 255 blocks of line ends in a row: the byte counters must be emptied in time.
TEST(CountLineEnds, CountsLongRunsOfLineEndsWithoutOverflow) {
  const std::vector<std::uint8_t> all_line_ends(100000, '\n');
  EXPECT_EQ(hj212::detail::CountLineEnds(all_line_ends.data(), all_line_ends.size()), 100000u);
}

TEST(CountLineEndsInBlock, CountsOnlyTheFirstBytesOfTheBlock) {
  const std::vector<std::uint8_t> pool = LinesOfRandomLength(64);
  for (std::size_t offset = 0; offset + 16 <= pool.size(); ++offset) {
    for (std::size_t count = 0; count < 16; ++count) {
      ASSERT_EQ(hj212::detail::CountLineEndsInBlock(pool.data() + offset, count),
                Plain(pool.data() + offset, count))
          << "offset " << offset << " count " << count;
    }
  }
}

}  // namespace
