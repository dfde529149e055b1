// What the processor that runs the library can do beyond the baseline the library is compiled
// for. The routines that touch every byte (the lane fold, the line count) have AVX2 versions,
// compiled with a function attribute so that the library still runs on any x86-64; they are
// called only once the processor has been asked.
#ifndef HJ212_CHECK_DETAIL_CPU_FEATURES_H_
#define HJ212_CHECK_DETAIL_CPU_FEATURES_H_

// 1 where the compiler can build the AVX2 versions next to the baseline code.
#if (defined(__GNUC__) || defined(__clang__)) && defined(__x86_64__)
#define HJ212_HAVE_AVX2_PATHS 1
#else
#define HJ212_HAVE_AVX2_PATHS 0
#endif

namespace hj212::detail {

#if HJ212_HAVE_AVX2_PATHS
// Whether this processor runs AVX2 instructions. Safe in a static initializer too: the processor
// is asked before the compiler's own start-up code may have run.
inline bool CpuHasAvx2() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") != 0;
}
#endif

}  // namespace hj212::detail

#endif  // HJ212_CHECK_DETAIL_CPU_FEATURES_H_
