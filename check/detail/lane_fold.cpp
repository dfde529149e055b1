#include "lane_fold.h"

namespace hj212::detail {

#if HJ212_HAVE_AVX2_PATHS
namespace {
// Asked once at start-up, not behind a guard on each call.
const bool kHasAvx2 = CpuHasAvx2();
}  // namespace
#endif

std::uint64_t FoldToEndLong(const std::uint8_t* bytes, std::size_t length) {
#if HJ212_HAVE_AVX2_PATHS
  if (kHasAvx2) return FoldToEndAvx2(bytes, length);
#endif
  return FoldToEndBaseline(bytes, length);
}

}  // namespace hj212::detail
