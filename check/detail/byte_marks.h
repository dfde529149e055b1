// Where the '#' and LF bytes of a stretch of input stand, found in one sweep over it. The packet
// scanner marks each window of its input once and then finds the next header, a header inside
// a packet's data, a line end and the number of lines in the marks, where it used to search
// the bytes again for each packet: every packet's data for a header, the gaps for the next '#',
// and all of it once more to count lines.
//
// A log holds about two '#' to a packet, so their places are kept in a list, and finding the
// next one, or a header inside a packet's data, takes a step or two. Line ends are kept as a bit
// for each byte, 64 bytes to a word: lines are counted only for the few places reported, and a
// count of bits is the cheapest way to count the rest of the window.
//
// The same loads fold the window into lanes (lane_fold.h): the XOR of the bytes before each
// 64-byte block, by their place modulo 8. The check value of any stretch of the window then
// needs only the bytes before each of its ends in their blocks, whatever its length.
#ifndef HJ212_CHECK_DETAIL_BYTE_MARKS_H_
#define HJ212_CHECK_DETAIL_BYTE_MARKS_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "lane_fold.h"

namespace hj212::detail {

class ByteMarks {
 public:
  static constexpr std::size_t kBlock = 64;  // the bytes of a word of marks

  // Marks bytes[0, size), size below 4 GiB; reads nothing past them. The storage is kept for
  // the next window.
  void Mark(const std::uint8_t* bytes, std::size_t size);
  std::size_t size() const { return size_; }

  // The first '#' in [from, to), or `to`; to <= size().
  std::size_t NextHash(std::size_t from, std::size_t to);
  // The first "##" wholly within [from, to), or `to`.
  std::size_t NextHeader(std::size_t from, std::size_t to);
  // The places of the '#' bytes from `from` on, ascending, then three places that are size(),
  // for a caller that walks them itself; WalkedTo tells where it stopped, so that the next
  // question starts there.
  const std::uint32_t* HashesFrom(std::size_t from) {
    return hashes_.get() + FirstHash(from, hint_);
  }
  // The same list by index, for a walk over the headers of a long declared segment that keeps
  // its own place in it: the index of the first place at or after `from`.
  const std::uint32_t* Hashes() const { return hashes_.get(); }
  std::size_t HashIndex(std::size_t from) { return FirstHash(from, header_hint_); }
  void WalkedTo(const std::uint32_t* place) {
    hint_ = static_cast<std::size_t>(place - hashes_.get());
  }
  // The first LF in [from, to), or `to`.
  std::size_t NextLineEnd(std::size_t from, std::size_t to) const;
  // How many LF bytes [from, to) holds.
  std::uint64_t LineEnds(std::size_t from, std::size_t to) const;
  // Hj212Crc16Bulk of the `length` bytes at `from`; from + length <= size(). Its lanes are those
  // before its end less those before its start, each from the block before and the bytes before
  // it in its block, turned to count from the end as the check value needs.
  std::uint16_t CheckValue(std::size_t from, std::size_t length) const {
    if (length == 0) return 0;
    const std::size_t to = from + length;
    const std::uint64_t lanes =
        lanes_before_[to / kBlock] ^ lanes_before_[from / kBlock] ^
        LanesOfFirst(BlockOf(to), to % kBlock, BlockOf(from), from % kBlock);
    return CheckValueOfLanes(MovedTowardsFront(lanes, to), length);
  }

 private:
  // The index of the first place at or after `from`, found from `hint` and left there. Nearly
  // every question is the hint itself or a few places after it (past a packet that did not
  // verify), answered here without a call.
  std::size_t FirstHash(std::size_t from, std::size_t& hint) {
    const std::uint32_t* const places = hashes_.get();
    std::size_t i = hint;
    if (places[i] >= from) {
      if (i == 0 || places[i - 1] < from) return i;
      return FirstHashFar(from, hint);
    }
    for (int near = 0; near < 4; ++near) {  // the last place, size_, stops it
      if (places[++i] >= from) return hint = i;
    }
    hint = i;
    return FirstHashFar(from, hint);
  }
  std::size_t FirstHashFar(std::size_t from, std::size_t& hint);
  // The block that holds byte `at`: its own bytes, or the copy of the last one if that is not
  // whole, which also stands for the block past them all (at == size_, where none of it counts).
  const std::uint8_t* BlockOf(std::size_t at) const {
    const std::size_t w = at / kBlock;
    return kBlock * (w + 1) <= size_ ? bytes_ + kBlock * w : last_block_;
  }
  // The lanes by place of the first `count_a` of the 64 bytes at `a` and the first `count_b` of
  // those at `b`, together.
  static std::uint64_t LanesOfFirst(const std::uint8_t* a, std::size_t count_a,
                                    const std::uint8_t* b, std::size_t count_b);
  std::uint64_t CountedIn(std::size_t from, std::size_t to) const;  // LF bytes, word by word

  // The places of the '#' bytes in ascending order, the three from hashes_[hash_count_] on
  // being size_ (past them all), and where the last question stopped: the scanner asks in
  // input order, mostly.
  // The storage is made once for the largest window and never cleared, so only the places
  // written take memory: a few KiB in a log, all of it in a window of nothing but '#'.
  std::unique_ptr<std::uint32_t[]> hashes_;
  std::size_t hash_capacity_ = 0;
  std::size_t hash_count_ = 0;
  std::size_t hint_ = 0;
  // Where the last question about a header stopped: those about the data a long length
  // declares run far ahead of the scanner's own, and one hint for both sent each back and forth.
  std::size_t header_hint_ = 0;
  // Bit b of word w stands for byte 64 w + b; bits past size_ are clear.
  std::vector<std::uint64_t> line_ends_;
  std::uint64_t line_end_count_ = 0;  // of them all
  // Word w: the lanes of the bytes before block w, lane k the XOR of those at places k mod 8.
  std::vector<std::uint64_t> lanes_before_;
  const std::uint8_t* bytes_ = nullptr;
  std::uint8_t last_block_[64] = {};  // the bytes of a last block that is not whole, then zeros
  std::size_t size_ = 0;
};

}  // namespace hj212::detail

#endif  // HJ212_CHECK_DETAIL_BYTE_MARKS_H_
