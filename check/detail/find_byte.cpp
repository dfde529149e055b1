#include "find_byte.h"

#include <cstring>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define HJ212_FIND_SSE2 1
#endif

namespace hj212::detail {

const std::uint8_t* FindByte(const std::uint8_t* bytes, std::size_t size, std::uint8_t byte) {
  std::size_t i = 0;
#if HJ212_FIND_SSE2
  const __m128i wanted = _mm_set1_epi8(static_cast<char>(byte));
  for (; i + 16 <= size; i += 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
    const auto matches = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, wanted)));
    if (matches != 0) {
      std::size_t first = 0;  // the lowest set bit; a loop, which every compiler takes
      while ((matches >> first & 1u) == 0) ++first;
      return bytes + i + first;
    }
  }
#endif
  const void* found = std::memchr(bytes + i, byte, size - i);
  return static_cast<const std::uint8_t*>(found);
}

}  // namespace hj212::detail
