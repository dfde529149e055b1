// Whether a packet that verifies lies within a stretch of a window: what the decision asks of
// each packet's declared data, since such a packet proves the one around it damaged.
//
// The declared data of successive packets overlap: a header every six bytes that declares
// 9999 holds some 1,600 headers in its data, and trying each of them again for each packet
// made such input take 33 µs a header. The packets are decided in input order, so the headers
// of a window are tried once each, in order, and what they start is kept for the packets after:
// of the good packets found ahead, only those that end before any found later can be the first
// to end within a stretch, and those stay in a list by their ends (the minimum of a sliding
// window). Each header is then tried once and dropped once, whatever the lengths declared.
#ifndef HJ212_CHECK_DETAIL_GOOD_PACKETS_AHEAD_H_
#define HJ212_CHECK_DETAIL_GOOD_PACKETS_AHEAD_H_

#include <cstddef>
#include <cstdint>
#include <vector>

#include "byte_marks.h"

namespace hj212::detail {

class GoodPacketsAhead {
 public:
  // The window that `marks` hold is marked anew: what was found in the last one is forgotten.
  void Forget() {
    found_.clear();
    first_ = 0;
    tried_from_ = 0;
    tried_to_ = 0;
    next_hash_ = 0;
  }

  // Whether a packet that verifies lies wholly within [from, to) of the window whose bytes
  // start at `window`, to <= marks.size(). Asked with `from` rising, it tries each header once;
  // asked further back, it starts again.
  bool Within(const std::uint8_t* window, ByteMarks& marks, std::size_t from, std::size_t to);

 private:
  struct Found {
    std::size_t start;  // its "##"
    std::size_t end;    // past its LF
  };
  // Where the packet that verifies at the header at `at` ends, or 0 if none does there within
  // the marks.
  static std::size_t EndOfGoodPacket(const std::uint8_t* window, const ByteMarks& marks,
                                     std::size_t at);

  std::vector<Found> found_;  // from first_ on: rising starts, rising ends
  std::size_t first_ = 0;
  std::size_t tried_from_ = 0;  // every header in [tried_from_, tried_to_) has been tried
  std::size_t tried_to_ = 0;
  // The index in the marks' list of '#' places of the first at or after tried_to_: the walk goes
  // on from there, where a search for the next header cost more than trying it.
  std::size_t next_hash_ = 0;
};

}  // namespace hj212::detail

#endif  // HJ212_CHECK_DETAIL_GOOD_PACKETS_AHEAD_H_
