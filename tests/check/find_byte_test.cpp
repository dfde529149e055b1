// The scanner's search for '#' against memchr, over every length and alignment that the
// vector loop and the byte tail can meet, and with the byte missing, first or last.
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "detail/find_byte.h"

namespace {

TEST(FindByte, EqualsMemchrOverLengthsAndAlignments) {
  std::mt19937 rng(5);
  std::vector<std::uint8_t> pool(4000);
  for (auto& b : pool) b = rng() % 40 == 0 ? '#' : static_cast<std::uint8_t>('0' + rng() % 40);
  for (std::size_t offset = 0; offset < 32; ++offset) {
    for (std::size_t size = 0; size + offset <= pool.size(); ++size) {
      const std::uint8_t* start = pool.data() + offset;
      ASSERT_EQ(hj212::detail::FindByte(start, size, '#'), std::memchr(start, '#', size))
          << "offset " << offset << " size " << size;
    }
  }
}

TEST(FindByte, FindsTheOnlyByteWhereverItIsAndNothingPastTheEnd) {
  for (std::size_t size = 1; size <= 70; ++size) {
    for (std::size_t at = 0; at < size; ++at) {
      std::vector<std::uint8_t> bytes(size + 1, 'a');
      bytes[at] = '#';
      bytes[size] = '#';  // just past the end: never found
      ASSERT_EQ(hj212::detail::FindByte(bytes.data(), size, '#'), bytes.data() + at);
      bytes[at] = 'a';
      ASSERT_EQ(hj212::detail::FindByte(bytes.data(), size, '#'), nullptr) << "size " << size;
    }
  }
}

}  // namespace
