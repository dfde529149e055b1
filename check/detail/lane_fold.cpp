#include "lane_fold.h"

#include <cstring>

namespace hj212::detail {
namespace {

std::uint64_t Load64(const std::uint8_t* p) {
  std::uint64_t word;
  std::memcpy(&word, p, sizeof word);  // any alignment; compiles to one load
  return word;
}

// Below this the SIMD path cannot win back the cost of choosing it. Measured in bench/: with
// 128, a 256-byte buffer folds at 0.59 of the AVX2 XOR limit, with 512 at 0.37.
constexpr std::size_t kSimdThreshold = 128;

}  // namespace

Lanes FinishFold(std::uint64_t fold, const std::uint8_t* bytes, std::size_t start,
                 std::size_t length) {
  std::size_t i = start;
  for (; i + 8 <= length; i += 8) {
    fold ^= Load64(bytes + i);
  }
  // The word was loaded and is stored in memory order, so lane j is byte j on any endianness.
  Lanes lanes;
  std::memcpy(lanes.data(), &fold, sizeof fold);
  for (; i < length; ++i) {
    lanes[i % 8] ^= bytes[i];
  }
  return lanes;
}

Lanes FoldLanesPortable(const std::uint8_t* bytes, std::size_t length) {
  // Four independent accumulators keep two loads per cycle busy.
  std::uint64_t a = 0, b = 0, c = 0, d = 0;
  std::size_t i = 0;
  for (; i + 32 <= length; i += 32) {
    a ^= Load64(bytes + i);
    b ^= Load64(bytes + i + 8);
    c ^= Load64(bytes + i + 16);
    d ^= Load64(bytes + i + 24);
  }
  return FinishFold(a ^ b ^ c ^ d, bytes, i, length);
}

Lanes FoldLanes(const std::uint8_t* bytes, std::size_t length) {
#if HJ212_HAVE_AVX2_PATHS
  static const bool has_avx2 = CpuHasAvx2();
  if (length >= kSimdThreshold && has_avx2) {
    return FoldLanesAvx2(bytes, length);
  }
#endif
  return FoldLanesPortable(bytes, length);
}

}  // namespace hj212::detail
