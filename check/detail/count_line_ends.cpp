#include "count_line_ends.h"

#include <algorithm>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define HJ212_COUNT_SSE2 1
#endif

namespace hj212::detail {

std::uint64_t CountLineEnds(const std::uint8_t* bytes, std::size_t size) {
  std::uint64_t count = 0;
  std::size_t i = 0;
#if HJ212_COUNT_SSE2
  const __m128i lf = _mm_set1_epi8('\n');
  while (i + 16 <= size) {
    // A match compares as 0xFF, so subtracting it adds one to that byte's counter; the counters
    // are summed before any of them can pass 255.
    __m128i counters = _mm_setzero_si128();
    const std::size_t stop = std::min(size, i + 255 * 16);
    for (; i + 16 <= stop; i += 16) {
      const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
      counters = _mm_sub_epi8(counters, _mm_cmpeq_epi8(block, lf));
    }
    const __m128i sums = _mm_sad_epu8(counters, _mm_setzero_si128());
    count += static_cast<std::uint32_t>(_mm_cvtsi128_si32(sums)) +
             static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_unpackhi_epi64(sums, sums)));
  }
#endif
  for (; i < size; ++i) count += bytes[i] == '\n';
  return count;
}

std::uint32_t CountLineEndsInBlock(const std::uint8_t* block, std::size_t count) {
#if HJ212_COUNT_SSE2
  const __m128i matches =
      _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(block)), _mm_set1_epi8('\n'));
  auto bits = static_cast<std::uint32_t>(_mm_movemask_epi8(matches)) & ((1u << count) - 1);
  // Population count of 16 bits, without relying on a POPCNT instruction.
  bits = bits - ((bits >> 1) & 0x5555);
  bits = (bits & 0x3333) + ((bits >> 2) & 0x3333);
  bits = (bits + (bits >> 4)) & 0x0F0F;
  return (bits + (bits >> 8)) & 0x1F;
#else
  return static_cast<std::uint32_t>(CountLineEnds(block, count));
#endif
}

}  // namespace hj212::detail
