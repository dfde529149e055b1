// AVX2 lane fold, compiled for AVX2 with a function attribute so that the rest of the library
// stays baseline x86-64 and runs on any machine; FoldToEndLong calls it only after CpuHasAvx2().
#include "lane_fold.h"

#if HJ212_HAVE_AVX2_PATHS

#include <immintrin.h>

#include <cstring>

namespace hj212::detail {

namespace {

// kTailMask[k + rest] is 0xFF exactly where byte k of the last 128 bytes is among the last
// `rest` bytes: 128 zero bytes, then 128 bytes 0xFF.
struct TailMask {
  alignas(32) std::uint8_t bytes[256];
};

constexpr TailMask MakeTailMask() {
  TailMask mask{};
  for (int k = 128; k < 256; ++k) mask.bytes[k] = 0xFF;
  return mask;
}

constexpr TailMask kTailMask = MakeTailMask();

// The XOR of the four 64-bit words of v.
__attribute__((target("avx2"))) std::uint64_t FoldWord(__m256i v) {
  const __m128i half = _mm_xor_si128(_mm256_castsi256_si128(v), _mm256_extracti128_si256(v, 1));
  return static_cast<std::uint64_t>(_mm_cvtsi128_si64(half) ^
                                    _mm_cvtsi128_si64(_mm_unpackhi_epi64(half, half)));
}

// The lanes of the last `rest` bytes (1 to 127) of a buffer of at least 128, counted from its
// end: the last 128 bytes with those before the rest masked off, so there is no loop. Loops
// over the rest in words and then bytes end at a different count for each packet of a log and
// mispredict; without them --check of a log of 100- to 400-byte packets took 10% less time.
// The window starts at length - 128, so its words hold lanes counted from the end as they are.
__attribute__((target("avx2"))) std::uint64_t FoldRest(const std::uint8_t* bytes,
                                                       std::size_t length, std::size_t rest) {
  const auto* window = reinterpret_cast<const __m256i*>(bytes + length - 128);
  const auto* mask = reinterpret_cast<const __m256i*>(kTailMask.bytes + rest);
  __m256i tail = _mm256_and_si256(_mm256_loadu_si256(window), _mm256_loadu_si256(mask));
  for (int m = 1; m < 4; ++m) {
    tail = _mm256_xor_si256(
        tail, _mm256_and_si256(_mm256_loadu_si256(window + m), _mm256_loadu_si256(mask + m)));
  }
  return FoldWord(tail);
}

}  // namespace

__attribute__((target("avx2"))) std::uint64_t FoldToEndAvx2(const std::uint8_t* bytes,
                                                            std::size_t length) {
  if (length < 128) return FoldToEndBaseline(bytes, length);  // FoldToEndLong never asks for these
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
  // x86 is little-endian: byte j of the word is lane j counted from the start.
  std::uint64_t fold = MovedTowardsFront(
      FoldWord(_mm256_xor_si256(_mm256_xor_si256(a, b), _mm256_xor_si256(c, d))), length);
  // The rest, under 128 bytes, in one step; a length that is a multiple of 128 leaves none.
  const std::size_t rest = length - i;
  if (rest != 0) fold ^= FoldRest(bytes, length, rest);
  return fold;
}

}  // namespace hj212::detail

#endif  // HJ212_HAVE_AVX2_PATHS
