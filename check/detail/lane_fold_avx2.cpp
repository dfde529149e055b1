// AVX2 lane fold, compiled for AVX2 with a function attribute so that the rest of the library
// stays baseline x86-64 and runs on any machine; FoldLanes calls it only after CpuHasAvx2().
#include "lane_fold.h"

#if HJ212_LANE_FOLD_AVX2

#include <immintrin.h>

namespace hj212::detail {

bool CpuHasAvx2() { return __builtin_cpu_supports("avx2") != 0; }

__attribute__((target("avx2"))) Lanes FoldLanesAvx2(const std::uint8_t* bytes, std::size_t length) {
  // Four 32-byte accumulators: two loads per cycle with the XOR latency hidden. Every vector
  // starts at a multiple of 8, so each of its four 64-bit words holds lanes 0 to 7 in order.
  __m256i a = _mm256_setzero_si256(), b = a, c = a, d = a;
  std::size_t i = 0;
  for (; i + 128 <= length; i += 128) {
    const auto* p = reinterpret_cast<const __m256i*>(bytes + i);
    a = _mm256_xor_si256(a, _mm256_loadu_si256(p));
    b = _mm256_xor_si256(b, _mm256_loadu_si256(p + 1));
    c = _mm256_xor_si256(c, _mm256_loadu_si256(p + 2));
    d = _mm256_xor_si256(d, _mm256_loadu_si256(p + 3));
  }
  const __m256i all = _mm256_xor_si256(_mm256_xor_si256(a, b), _mm256_xor_si256(c, d));
  const __m128i half = _mm_xor_si128(_mm256_castsi256_si128(all), _mm256_extracti128_si256(all, 1));
  const auto fold = static_cast<std::uint64_t>(_mm_cvtsi128_si64(half) ^
                                               _mm_cvtsi128_si64(_mm_unpackhi_epi64(half, half)));
  return FinishFold(fold, bytes, i, length);
}

}  // namespace hj212::detail

#endif  // HJ212_LANE_FOLD_AVX2
