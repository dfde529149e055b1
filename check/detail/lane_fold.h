// Folding a buffer into eight lanes counted from its end: lane k is the XOR of every byte that
// stands 7 - k positions (modulo 8) before the last one, so the last byte is in lane 7 whatever
// the length. These are the lanes of the buffer as if it were preceded by zero bytes up to a
// multiple of 8, and they are all the check value needs (crc16_bulk.cpp). A fold returns
// them as one word, lane k in bits 8k to 8k+7.
//
// This is the only part of the bulk check routine that touches every byte. Packet-sized buffers
// take the baseline fold, inline and without asking the processor anything: at 64 bytes a call
// and a test cost as much as the fold. Long ones take FoldToEndLong, AVX2 where there is AVX2.
#ifndef HJ212_CHECK_DETAIL_LANE_FOLD_H_
#define HJ212_CHECK_DETAIL_LANE_FOLD_H_

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "cpu_features.h"

#if defined(__SSE2__) || defined(_M_X64)  // as its users byte_marks and count_line_ends ask
#include <emmintrin.h>
#define HJ212_FOLD_SSE2 1
#else
#define HJ212_FOLD_SSE2 0
#endif

namespace hj212::detail {

// The check value of `length` (> 0) bytes whose lanes, counted from the end, are `lanes`: one
// lookup per lane (crc16_bulk.cpp, beside the tables).
std::uint16_t CheckValueOfLanes(std::uint64_t lanes, std::uint64_t length);

// From here on the AVX2 fold wins back the test of the processor and its longer tail: measured
// with bench/check_bench, 512 bytes fold in about the same time either way, 1 KiB in 0.7 of it.
constexpr std::size_t kLongFold = 128;

std::uint64_t FoldToEndLong(const std::uint8_t* bytes, std::size_t length);
#if HJ212_HAVE_AVX2_PATHS
std::uint64_t FoldToEndAvx2(const std::uint8_t* bytes, std::size_t length);  // if CpuHasAvx2()
#endif

// The lanes of a buffer followed by `count` more bytes that fold to nothing: each lane moves
// count places towards the front.
inline std::uint64_t MovedTowardsFront(std::uint64_t lanes, std::size_t count) {
  const unsigned shift = static_cast<unsigned>(count % 8) * 8;
  return lanes >> shift | lanes << ((64 - shift) & 63);
}

inline std::uint64_t LoadLanes(const std::uint8_t* p) {  // eight bytes, lane k from p[k]
  std::uint64_t word = 0;
  for (unsigned k = 0; k < 8; ++k) word |= std::uint64_t{p[k]} << (8 * k);
  return word;  // one load on a little-endian machine
}

#if HJ212_FOLD_SSE2

inline std::uint64_t FoldWords(__m128i v) {  // x86 is little-endian: byte k is lane k
  return static_cast<std::uint64_t>(_mm_cvtsi128_si64(v) ^
                                    _mm_cvtsi128_si64(_mm_unpackhi_epi64(v, v)));
}

// Loading at kKeepLast + rest gives 0xFF in the last `rest` of 16 bytes, zero before them.
alignas(16) inline constexpr std::uint8_t kKeepLast[32] = {
    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

// Under 16 bytes: the last eight in one load (they are lanes from the end already) and the
// bytes before them in another, masked; under 8, byte by byte.
inline std::uint64_t FoldShort(const std::uint8_t* bytes, std::size_t length) {
  if (length < 8) {
    std::uint64_t word = 0;
    for (std::size_t i = 0; i < length; ++i)
      word |= std::uint64_t{bytes[i]} << (8 * (i + 8 - length));
    return word;
  }
  const unsigned before = static_cast<unsigned>(length - 8) * 8;
  const std::uint64_t head = LoadLanes(bytes) & ((std::uint64_t{1} << before) - 1);
  return LoadLanes(bytes + length - 8) ^ MovedTowardsFront(head, length);
}

// Whole 16-byte blocks from the start, then the last 16 bytes with all but the rest masked off,
// so there is no loop over the rest: loops that end at a different count for each packet of a
// log mispredict. The last load starts length - 16 bytes in, so its words hold lanes counted
// from the end already; the blocks' fold, whose lanes count from the start, is turned to match.
inline std::uint64_t FoldToEndBaseline(const std::uint8_t* bytes, std::size_t length) {
  if (length < 16) return FoldShort(bytes, length);
  const auto* blocks = reinterpret_cast<const __m128i*>(bytes);
  const std::size_t count = length / 16;
  // Four accumulators: two loads per cycle with the XOR latency hidden, and a loop step of 64
  // bytes so that its counting does not cost more than the loads.
  __m128i a = _mm_setzero_si128(), b = a, c = a, d = a;
  std::size_t i = 0;
  for (; i + 4 <= count; i += 4) {
    a = _mm_xor_si128(a, _mm_loadu_si128(blocks + i));
    b = _mm_xor_si128(b, _mm_loadu_si128(blocks + i + 1));
    c = _mm_xor_si128(c, _mm_loadu_si128(blocks + i + 2));
    d = _mm_xor_si128(d, _mm_loadu_si128(blocks + i + 3));
  }
  for (; i < count; ++i) a = _mm_xor_si128(a, _mm_loadu_si128(blocks + i));
  const __m128i tail =
      _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + length - 16)),
                    _mm_loadu_si128(reinterpret_cast<const __m128i*>(kKeepLast + length % 16)));
  const __m128i all = _mm_xor_si128(_mm_xor_si128(a, b), _mm_xor_si128(c, d));
  return MovedTowardsFront(FoldWords(all), length) ^ FoldWords(tail);
}

#else

inline std::uint64_t FoldToEndBaseline(const std::uint8_t* bytes, std::size_t length) {
  // Four independent accumulators keep two loads per cycle busy.
  std::uint64_t a = 0, b = 0, c = 0, d = 0;
  std::size_t i = 0;
  for (; i + 32 <= length; i += 32) {
    a ^= LoadLanes(bytes + i);
    b ^= LoadLanes(bytes + i + 8);
    c ^= LoadLanes(bytes + i + 16);
    d ^= LoadLanes(bytes + i + 24);
  }
  for (; i + 8 <= length; i += 8) a ^= LoadLanes(bytes + i);
  std::uint64_t fold = a ^ b ^ c ^ d;
  for (; i < length; ++i) fold ^= std::uint64_t{bytes[i]} << (8 * (i % 8));
  return MovedTowardsFront(fold, length);
}

#endif  // HJ212_FOLD_SSE2

inline std::uint64_t FoldToEnd(const std::uint8_t* bytes, std::size_t length) {
  return length >= kLongFold ? FoldToEndLong(bytes, length) : FoldToEndBaseline(bytes, length);
}

}  // namespace hj212::detail

#endif  // HJ212_CHECK_DETAIL_LANE_FOLD_H_
