#include "byte_marks.h"

#include <algorithm>
#include <cstring>

#include "cpu_features.h"
#include "lane_fold.h"

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define HJ212_MARKS_SSE2 1
#endif
#if HJ212_HAVE_AVX2_PATHS
#include <immintrin.h>
#endif

namespace hj212::detail {
namespace {

constexpr std::size_t kBlock = ByteMarks::kBlock;

int LowestBit(std::uint64_t word) {
#if defined(__GNUC__) || defined(__clang__)
  return __builtin_ctzll(word);
#else
  int bit = 0;
  while ((word & 1) == 0) {
    word >>= 1;
    ++bit;
  }
  return bit;
#endif
}

int BitCount(std::uint64_t word) {
#if defined(__GNUC__) || defined(__clang__)
  return __builtin_popcountll(word);
#else
  int count = 0;
  for (; word != 0; word &= word - 1) ++count;
  return count;
#endif
}

// Writes the places of the set bits of `bits`, which stand for the 64 bytes from `base`, at
// `out` and returns how many.
inline std::size_t AddPlaces(std::uint64_t bits, std::uint32_t base, std::uint32_t* out) {
  std::size_t count = 0;
  for (; bits != 0; bits &= bits - 1) {
    out[count++] = base + static_cast<std::uint32_t>(LowestBit(bits));
  }
  return count;
}

// The '#' and LF bits of the 64 bytes at `block`, and their lanes by place.
#if HJ212_MARKS_SSE2
inline void MarkBlock(const std::uint8_t* block, std::uint64_t& hash, std::uint64_t& lf,
                      std::uint64_t& lanes) {
  const __m128i hashes = _mm_set1_epi8('#');
  const __m128i lfs = _mm_set1_epi8('\n');
  hash = 0;
  lf = 0;
  __m128i fold = _mm_setzero_si128();
  for (unsigned part = 0; part < 4; ++part) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * part));
    fold = _mm_xor_si128(fold, v);
    hash |= std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, hashes)))}
            << (16 * part);
    lf |= std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, lfs)))}
          << (16 * part);
  }
  lanes = FoldWords(fold);
}

// Loading at kKeepFirst + 64 - k gives 0xFF in the first k of 64 bytes, zero after them.
alignas(16) constexpr std::uint8_t kKeepFirst[128] = {
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

// The lanes by place of the first `count` of the 64 bytes at `block`, in four masked loads.
inline std::uint64_t LanesOfFirst(const std::uint8_t* block, std::size_t count) {
  __m128i fold = _mm_setzero_si128();
  for (unsigned part = 0; part < 4; ++part) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * part));
    const __m128i keep =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(kKeepFirst + kBlock - count + 16 * part));
    fold = _mm_xor_si128(fold, _mm_and_si128(v, keep));
  }
  return FoldWords(fold);
}
#else
inline void MarkBlock(const std::uint8_t* block, std::uint64_t& hash, std::uint64_t& lf,
                      std::uint64_t& lanes) {
  hash = 0;
  lf = 0;
  lanes = 0;
  for (unsigned i = 0; i < kBlock; ++i) {
    hash |= std::uint64_t{block[i] == '#'} << i;
    lf |= std::uint64_t{block[i] == '\n'} << i;
    lanes ^= std::uint64_t{block[i]} << (8 * (i % 8));
  }
}

inline std::uint64_t LanesOfFirst(const std::uint8_t* block, std::size_t count) {
  std::uint64_t lanes = 0;
  for (std::size_t i = 0; i < count; ++i) lanes ^= std::uint64_t{block[i]} << (8 * (i % 8));
  return lanes;
}
#endif

// Marks `blocks` whole blocks; returns how many '#' places it wrote at `hashes`. `lanes` are
// those of the bytes before them, and then of them too; `line_end_count` adds their LF bytes.
std::size_t MarkBlocks(const std::uint8_t* bytes, std::size_t blocks, std::uint32_t* hashes,
                       std::uint64_t* line_ends, std::uint64_t* lanes_before, std::uint64_t& lanes,
                       std::uint64_t& line_end_count) {
  std::size_t count = 0;
  for (std::size_t w = 0; w < blocks; ++w) {
    std::uint64_t hash, block_lanes;
    MarkBlock(bytes + kBlock * w, hash, line_ends[w], block_lanes);
    line_end_count += static_cast<std::uint64_t>(BitCount(line_ends[w]));
    lanes_before[w] = lanes;
    lanes ^= block_lanes;
    count += AddPlaces(hash, static_cast<std::uint32_t>(kBlock * w), hashes + count);
  }
  return count;
}

std::uint64_t CountBits(const std::uint64_t* words, std::size_t count) {
  std::uint64_t total = 0;
  for (std::size_t w = 0; w < count; ++w) total += static_cast<std::uint64_t>(BitCount(words[w]));
  return total;
}

#if HJ212_HAVE_AVX2_PATHS
#define HJ212_MARKS_TARGET __attribute__((target("avx2,bmi,popcnt")))

HJ212_MARKS_TARGET inline std::uint64_t Bits(__m256i compared) {
  return std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(compared))};
}

// The same sweep 32 bytes to a compare, for processors with AVX2 and the bit instructions that
// came before it. A block of a log holds two '#' or none, in no pattern that a branch could
// predict, so two places are written whatever their number (`hashes` has room for them) and
// only a third one takes a branch.
HJ212_MARKS_TARGET inline std::uint64_t FoldWords(__m256i v) {
  const __m128i half = _mm_xor_si128(_mm256_castsi256_si128(v), _mm256_extracti128_si256(v, 1));
  return static_cast<std::uint64_t>(_mm_cvtsi128_si64(half) ^
                                    _mm_cvtsi128_si64(_mm_unpackhi_epi64(half, half)));
}

HJ212_MARKS_TARGET std::size_t MarkBlocksAvx2(const std::uint8_t* bytes, std::size_t blocks,
                                              std::uint32_t* hashes, std::uint64_t* line_ends,
                                              std::uint64_t* lanes_before, std::uint64_t& lanes,
                                              std::uint64_t& line_end_count) {
  // In locals, as the stores of the marks could otherwise be the references' too.
  const std::uint64_t lanes_at_start = lanes;
  std::uint64_t lf_count = 0;
  const __m256i hash = _mm256_set1_epi8('#');
  const __m256i lf = _mm256_set1_epi8('\n');
  __m256i fold = _mm256_setzero_si256();
  std::size_t count = 0;
  for (std::size_t w = 0; w < blocks; ++w) {
    const auto* block = reinterpret_cast<const __m256i*>(bytes + kBlock * w);
    const __m256i low = _mm256_loadu_si256(block);
    const __m256i high = _mm256_loadu_si256(block + 1);
    lanes_before[w] = lanes_at_start ^ FoldWords(fold);
    fold = _mm256_xor_si256(fold, _mm256_xor_si256(low, high));
    const std::uint64_t lfs = Bits(_mm256_cmpeq_epi8(low, lf)) | Bits(_mm256_cmpeq_epi8(high, lf))
                                                                     << 32;
    line_ends[w] = lfs;
    lf_count += _mm_popcnt_u64(lfs);
    std::uint64_t bits = Bits(_mm256_cmpeq_epi8(low, hash)) | Bits(_mm256_cmpeq_epi8(high, hash))
                                                                  << 32;
    const auto base = static_cast<std::uint32_t>(kBlock * w);
    const auto found = static_cast<std::size_t>(_mm_popcnt_u64(bits));
    std::uint32_t* out = hashes + count;
    out[0] = base + static_cast<std::uint32_t>(_tzcnt_u64(bits));
    bits = _blsr_u64(bits);
    out[1] = base + static_cast<std::uint32_t>(_tzcnt_u64(bits));
    bits = _blsr_u64(bits);
    for (std::size_t k = 2; k < found; ++k) {
      out[k] = base + static_cast<std::uint32_t>(_tzcnt_u64(bits));
      bits = _blsr_u64(bits);
    }
    count += found;
  }
  lanes = lanes_at_start ^ FoldWords(fold);
  line_end_count += lf_count;
  return count;
}

// The first `count` of the 64 bytes at `block`, the others zero.
HJ212_MARKS_TARGET inline __m256i FirstOfBlock(const std::uint8_t* block, std::size_t count) {
  const auto* bytes = reinterpret_cast<const __m256i*>(block);
  const auto* keep = reinterpret_cast<const __m256i*>(kKeepFirst + kBlock - count);
  return _mm256_xor_si256(
      _mm256_and_si256(_mm256_loadu_si256(bytes), _mm256_loadu_si256(keep)),
      _mm256_and_si256(_mm256_loadu_si256(bytes + 1), _mm256_loadu_si256(keep + 1)));
}

// The lanes by place of the first `count_a` of the 64 bytes at `a` and the first `count_b` of
// those at `b` together, in four masked loads.
HJ212_MARKS_TARGET std::uint64_t LanesOfFirstAvx2(const std::uint8_t* a, std::size_t count_a,
                                                  const std::uint8_t* b, std::size_t count_b) {
  return FoldWords(_mm256_xor_si256(FirstOfBlock(a, count_a), FirstOfBlock(b, count_b)));
}

HJ212_MARKS_TARGET std::uint64_t CountBitsPopcnt(const std::uint64_t* words, std::size_t count) {
  std::uint64_t total = 0;
  for (std::size_t w = 0; w < count; ++w) total += _mm_popcnt_u64(words[w]);
  return total;
}

bool CpuHasAvx2AndBits() {
  __builtin_cpu_init();
  return CpuHasAvx2() && __builtin_cpu_supports("bmi") && __builtin_cpu_supports("popcnt");
}
#endif

}  // namespace

void ByteMarks::Mark(const std::uint8_t* bytes, std::size_t size) {
  bytes_ = bytes;
  size_ = size;
  hint_ = 0;
  header_hint_ = 0;
  // Room for a place at every byte and the three after them; a block writes two ahead.
  if (hash_capacity_ < size + 3) {
    hash_capacity_ = size + 3;
    hashes_.reset(new std::uint32_t[hash_capacity_]);  // left uninitialised, unlike a vector
  }
  const std::size_t whole = size / kBlock;
  const std::size_t words = whole + (size % kBlock != 0 ? 1 : 0);
  if (line_ends_.size() < words) line_ends_.resize(words);
  if (lanes_before_.size() < words + 1) lanes_before_.resize(words + 1);
  std::uint64_t lanes = 0;
  line_end_count_ = 0;
#if HJ212_HAVE_AVX2_PATHS
  static const bool fast = CpuHasAvx2AndBits();
  hash_count_ = fast ? MarkBlocksAvx2(bytes, whole, hashes_.get(), line_ends_.data(),
                                      lanes_before_.data(), lanes, line_end_count_)
                     : MarkBlocks(bytes, whole, hashes_.get(), line_ends_.data(),
                                  lanes_before_.data(), lanes, line_end_count_);
#else
  hash_count_ = MarkBlocks(bytes, whole, hashes_.get(), line_ends_.data(), lanes_before_.data(),
                           lanes, line_end_count_);
#endif
  lanes_before_[whole] = lanes;
  if (whole < words) {  // the rest, in a block whose zero bytes mark nothing
    std::memset(last_block_, 0, kBlock);
    std::memcpy(last_block_, bytes + kBlock * whole, size % kBlock);
    std::uint64_t hash, block_lanes;
    MarkBlock(last_block_, hash, line_ends_[whole], block_lanes);
    line_end_count_ += static_cast<std::uint64_t>(BitCount(line_ends_[whole]));
    lanes_before_[words] = lanes ^ block_lanes;
    hash_count_ +=
        AddPlaces(hash, static_cast<std::uint32_t>(kBlock * whole), hashes_.get() + hash_count_);
  }
  for (std::size_t i = 0; i < 3; ++i) hashes_[hash_count_ + i] = static_cast<std::uint32_t>(size);
}

namespace {

// Out of line, so that the choice below is only a test and a jump.
#if defined(__GNUC__) || defined(__clang__)
#define HJ212_MARKS_OUT_OF_LINE __attribute__((noinline))
#elif defined(_MSC_VER)
#define HJ212_MARKS_OUT_OF_LINE __declspec(noinline)
#else
#define HJ212_MARKS_OUT_OF_LINE
#endif
HJ212_MARKS_OUT_OF_LINE std::uint64_t LanesOfFirstBaseline(const std::uint8_t* a,
                                                           std::size_t count_a,
                                                           const std::uint8_t* b,
                                                           std::size_t count_b) {
  return LanesOfFirst(a, count_a) ^ LanesOfFirst(b, count_b);
}

}  // namespace

std::uint64_t ByteMarks::LanesOfFirst(const std::uint8_t* a, std::size_t count_a,
                                      const std::uint8_t* b, std::size_t count_b) {
#if HJ212_HAVE_AVX2_PATHS
  static const bool fast = CpuHasAvx2AndBits();
  if (fast) return LanesOfFirstAvx2(a, count_a, b, count_b);
#endif
  return LanesOfFirstBaseline(a, count_a, b, count_b);
}

// The questions that FirstHash does not answer itself: one behind the hint, or one about a
// header far ahead (in the data that a long length declares), which goes there in steps that
// double, so that the scanner's questions in between and those about each packet's data cost
// the logarithm of the distance, not a walk over every '#' between: in a window of bare headers
// that walk was 1,600 steps for each.
std::size_t ByteMarks::FirstHashFar(std::size_t from, std::size_t& hint) {
  const std::uint32_t* const places = hashes_.get();
  std::size_t i = hint;
  if (places[i] >= from) {
    i = static_cast<std::size_t>(std::lower_bound(places, places + i, from) - places);
  } else {
    std::size_t step = 1;
    while (i + step < hash_count_ && places[i + step] < from) {
      i += step;
      step *= 2;
    }
    const std::size_t last = std::min(i + step, hash_count_);  // places[last] >= from
    i = static_cast<std::size_t>(std::lower_bound(places + i, places + last, from) - places);
  }
  hint = i;
  return i;
}

std::size_t ByteMarks::NextHash(std::size_t from, std::size_t to) {
  if (from >= to) return to;
  return std::min<std::size_t>(hashes_[FirstHash(from, hint_)], to);
}

std::size_t ByteMarks::NextHeader(std::size_t from, std::size_t to) {
  if (from + 1 >= to) return to;
  for (std::size_t i = FirstHash(from, header_hint_); hashes_[i] + std::size_t{1} < to; ++i) {
    if (hashes_[i + 1] == hashes_[i] + 1) return hashes_[i];
  }
  return to;
}

std::size_t ByteMarks::NextLineEnd(std::size_t from, std::size_t to) const {
  if (from >= to) return to;
  std::size_t w = from / kBlock;
  std::uint64_t word = line_ends_[w] & (~std::uint64_t{0} << (from % kBlock));
  const std::size_t last = (to - 1) / kBlock;
  while (word == 0) {
    if (w == last) return to;
    word = line_ends_[++w];
  }
  return std::min(kBlock * w + static_cast<std::size_t>(LowestBit(word)), to);
}

// A stretch of more than half the window is counted as what lies outside it, less the sweep's
// count: the scanner counts the lines of nearly every window whole, once, when it is done.
std::uint64_t ByteMarks::LineEnds(std::size_t from, std::size_t to) const {
  if (from >= to) return 0;
  if (2 * (to - from) > size_) return line_end_count_ - CountedIn(0, from) - CountedIn(to, size_);
  return CountedIn(from, to);
}

std::uint64_t ByteMarks::CountedIn(std::size_t from, std::size_t to) const {
  if (from >= to) return 0;
  const std::size_t first = from / kBlock;
  const std::size_t last = (to - 1) / kBlock;
  const std::uint64_t head = ~std::uint64_t{0} << (from % kBlock);
  const std::uint64_t tail = ~std::uint64_t{0} >> (kBlock - 1 - (to - 1) % kBlock);
  if (first == last) return static_cast<std::uint64_t>(BitCount(line_ends_[first] & head & tail));
  const auto ends = static_cast<std::uint64_t>(BitCount(line_ends_[first] & head) +
                                               BitCount(line_ends_[last] & tail));
  const std::uint64_t* between = line_ends_.data() + first + 1;
#if HJ212_HAVE_AVX2_PATHS
  static const bool fast = CpuHasAvx2AndBits();
  if (fast) return ends + CountBitsPopcnt(between, last - first - 1);
#endif
  return ends + CountBits(between, last - first - 1);
}

}  // namespace hj212::detail
