// Folding a buffer into eight lanes: lane j is the XOR of every byte whose index is j modulo 8.
// This is the only part of the bulk check routine that touches every byte, so it is the part
// with a portable and a SIMD implementation; FoldLanes picks one at run time.
#ifndef HJ212_CHECK_DETAIL_LANE_FOLD_H_
#define HJ212_CHECK_DETAIL_LANE_FOLD_H_

#include <array>
#include <cstddef>
#include <cstdint>

#include "cpu_features.h"

namespace hj212::detail {

using Lanes = std::array<std::uint8_t, 8>;

Lanes FoldLanes(const std::uint8_t* bytes, std::size_t length);
Lanes FoldLanesPortable(const std::uint8_t* bytes, std::size_t length);

#if HJ212_HAVE_AVX2_PATHS
Lanes FoldLanesAvx2(const std::uint8_t* bytes, std::size_t length);  // only if CpuHasAvx2()
#endif

// The end of the portable fold: XOR 8-byte words from bytes[start] on, then the last bytes
// one by one. `start` and `fold` describe what the caller has folded already (start % 8 == 0).
Lanes FinishFold(std::uint64_t fold, const std::uint8_t* bytes, std::size_t start,
                 std::size_t length);

}  // namespace hj212::detail

#endif  // HJ212_CHECK_DETAIL_LANE_FOLD_H_
