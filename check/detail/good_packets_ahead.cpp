#include "good_packets_ahead.h"

#include <algorithm>

#include "packet_layout.h"

namespace hj212::detail {

// Inline in the walk over the headers of a declared segment, which tries a header for nearly
// every damaged packet in a crowd of them: the call was a twentieth of the work on bare headers
// declaring 9999 and a tenth on "##1024##" repeated.
inline std::size_t GoodPacketsAhead::EndOfGoodPacket(const std::uint8_t* window,
                                                     const ByteMarks& marks, std::size_t at) {
  if (at + kHeaderSize > marks.size()) return 0;
  const int declared = DeclaredLength(window + at);
  if (declared < 0) return 0;
  const std::size_t end = at + kHeaderSize + static_cast<std::size_t>(declared);
  if (end + kTrailerSize > marks.size() || !IsTrailer(window + end)) return 0;
  const std::uint16_t computed =
      marks.CheckValue(at + kHeaderSize, static_cast<std::size_t>(declared));
  return ParseHex4(window + end) == computed ? end + kTrailerSize : 0;
}

bool GoodPacketsAhead::Within(const std::uint8_t* window, ByteMarks& marks, std::size_t from,
                              std::size_t to) {
  if (from >= to) return false;
  if (from < tried_from_ || from > tried_to_) {  // nothing known from here on
    found_.clear();
    first_ = 0;
    tried_from_ = from;
    tried_to_ = from;
    next_hash_ = marks.HashIndex(from);
  }
  while (first_ < found_.size() && found_[first_].start < from) ++first_;
  if (first_ < found_.size() && found_[first_].end <= to) return true;
  // A header at to - 1 is not wholly within: it is tried with a later `to`.
  const std::uint32_t* const hashes = marks.Hashes();
  for (; hashes[next_hash_] + std::size_t{1} < to; ++next_hash_) {
    const std::size_t at = hashes[next_hash_];
    if (hashes[next_hash_ + 1] != at + 1) continue;
    const std::size_t end = EndOfGoodPacket(window, marks, at);
    if (end == 0) continue;
    while (found_.size() > first_ && found_.back().end >= end) found_.pop_back();
    found_.push_back({at, end});
    if (found_[first_].end <= to) {
      ++next_hash_;
      tried_to_ = at + 1;
      return true;
    }
  }
  tried_to_ = std::max(tried_to_, to - 1);
  return false;
}

}  // namespace hj212::detail
