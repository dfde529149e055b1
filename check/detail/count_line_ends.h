// Counting LF bytes, for the packet scanner's line numbers. It runs once over every byte of a
// log, so it is vectorised where the target has SSE2 (every x86-64): 16 bytes per step without
// a branch per LF, where a memchr loop stops at each line.
#ifndef HJ212_CHECK_DETAIL_COUNT_LINE_ENDS_H_
#define HJ212_CHECK_DETAIL_COUNT_LINE_ENDS_H_

#include <cstddef>
#include <cstdint>

namespace hj212::detail {

// The number of '\n' bytes in bytes[0, size).
std::uint64_t CountLineEnds(const std::uint8_t* bytes, std::size_t size);

// The number of '\n' bytes among the first `count` (below 16) of the 16 bytes at `block`, all of
// which must be readable: one vector compare and a mask, where a byte loop would mispredict.
std::uint32_t CountLineEndsInBlock(const std::uint8_t* block, std::size_t count);

}  // namespace hj212::detail

#endif  // HJ212_CHECK_DETAIL_COUNT_LINE_ENDS_H_
