// The physical limit for any routine that must read every byte: XOR the whole buffer into one
// word, with the widest vectors the machine has.
#ifndef HJ212_BENCH_XOR_LIMIT_H_
#define HJ212_BENCH_XOR_LIMIT_H_

#include <cstddef>
#include <cstdint>

std::uint64_t XorLimit(const std::uint8_t* bytes, std::size_t length);
const char* XorLimitWidth();

#endif  // HJ212_BENCH_XOR_LIMIT_H_
