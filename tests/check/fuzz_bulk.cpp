// libFuzzer target: the bulk routine, the stream and every lane fold must agree with the
// reference on any input. The first byte, when present, picks where the stream is split.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "detail/lane_fold.h"
#include "hj212/crc16.h"
#include "hj212/crc16_bulk.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto length = static_cast<std::uint32_t>(size);
  const std::uint16_t expected = Hj212Crc16(data, length);
  if (Hj212Crc16Bulk(data, length) != expected) std::abort();

  const std::size_t split = size == 0 ? 0 : data[0] % (size + 1);
  Hj212Crc16Stream stream;
  stream.Update(data, split);
  stream.Update(data + split, size - split);
  if (stream.Value() != expected) std::abort();

  const std::uint64_t lanes = hj212::detail::FoldToEndBaseline(data, size);
#if HJ212_HAVE_AVX2_PATHS
  if (hj212::detail::CpuHasAvx2() && hj212::detail::FoldToEndAvx2(data, size) != lanes) {
    std::abort();
  }
#endif
  if (hj212::detail::FoldToEndLong(data, size) != lanes) std::abort();
  if (hj212::detail::FoldToEnd(data, size) != lanes) std::abort();
  return 0;
}
