#include "xor_limit.h"

#include <cstring>

#if (defined(__GNUC__) || defined(__clang__)) && defined(__x86_64__)
#include <immintrin.h>
#define HJ212_BENCH_AVX2 1
#endif

namespace {

std::uint64_t XorWords(const std::uint8_t* bytes, std::size_t length) {
  std::uint64_t a = 0, b = 0, c = 0, d = 0, w[4];
  std::size_t i = 0;
  for (; i + 32 <= length; i += 32) {
    std::memcpy(w, bytes + i, sizeof w);
    a ^= w[0];
    b ^= w[1];
    c ^= w[2];
    d ^= w[3];
  }
  for (; i < length; ++i) a ^= bytes[i];
  return a ^ b ^ c ^ d;
}

#ifdef HJ212_BENCH_AVX2
__attribute__((target("avx2"))) std::uint64_t XorAvx2(const std::uint8_t* bytes,
                                                      std::size_t length) {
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
  alignas(32) std::uint64_t words[4];
  _mm256_store_si256(reinterpret_cast<__m256i*>(words), all);
  return words[0] ^ words[1] ^ words[2] ^ words[3] ^ XorWords(bytes + i, length - i);
}

bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2") != 0;
  return has;
}
#endif

}  // namespace

std::uint64_t XorLimit(const std::uint8_t* bytes, std::size_t length) {
#ifdef HJ212_BENCH_AVX2
  if (HasAvx2()) return XorAvx2(bytes, length);
#endif
  return XorWords(bytes, length);
}

const char* XorLimitWidth() {
#ifdef HJ212_BENCH_AVX2
  if (HasAvx2()) return "AVX2, 256 bits";
#endif
  return "64-bit words";
}
