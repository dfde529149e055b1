// Finding a byte, for the packet scanner's search for the '#' that starts a header. This is
// memchr, written here because the C libraries differ: the one Windows programs link with
// (msvcrt, and Wine's copy of it) compares a byte at a time, and with it --check on a 1 GiB log
// ran under Wine at 0.76 of the Linux build's speed (0.84 with this). Where the target has SSE2
// (every x86-64) it compares 16 bytes per step.
#ifndef HJ212_CHECK_DETAIL_FIND_BYTE_H_
#define HJ212_CHECK_DETAIL_FIND_BYTE_H_

#include <cstddef>
#include <cstdint>

namespace hj212::detail {

// The first `byte` in bytes[0, size), or null if there is none; bytes past `size` are never read.
const std::uint8_t* FindByte(const std::uint8_t* bytes, std::size_t size, std::uint8_t byte);

}  // namespace hj212::detail

#endif  // HJ212_CHECK_DETAIL_FIND_BYTE_H_
