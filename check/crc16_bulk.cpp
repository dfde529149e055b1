#include "hj212/crc16_bulk.h"

#include "detail/lane_fold.h"
#include "hj212/crc16.h"

// Why the whole message folds into eight bytes.
//
// Write T(x) for the eight bit steps of the reference applied to an 8-bit value x (the classic
// table entry of the reflected polynomial), and s_i for the high byte of the register before
// byte b_i. The byte step sets the register to s_i ^ b_i, which fits in eight bits, so
//     s_{i+1} = H(s_i ^ b_i)   with H(x) = T(x) >> 8,
// and the result for n bytes is T(x_n) with x_n = s_{n-1} ^ b_{n-1}. T and H are linear over
// GF(2) (shifts and XORs only), so unrolling the recursion gives
//     result = T(H^(n-1)(0xFF)) ^ XOR over i of T(H^(n-1-i)(b_i)).
// H is an invertible 8x8 matrix whose eighth power is the identity, so the contribution of a
// byte depends only on its value and on its distance d = n-1-i from the end modulo 8, and the
// start term only on (n-1) modulo 8. Bytes whose distances agree modulo 8 may therefore be
// XORed together first: the message reduces to eight lane XORs and its length modulo 8, and
// the value is one lookup per lane, in a table for that lane's distance, plus a start term.
//
// The start term is itself a byte's contribution: the register starts at 0xFFFF, and its first
// byte step turns it into 0xFF ^ b_0, as if the first byte were b_0 ^ 0xFF and the register
// zero. So the routine XORs 0xFF into the first byte's lane and looks up nothing else: one
// lookup per lane, eight in all, in tables for the lane's distance from the end.
//
// Each table entry is derived from the reference itself: T(H^d(b)) is the value of the message
// b followed by d zero bytes, minus (XOR) the value of d+1 zero bytes. The static_assert below
// proves the period of 8 for every byte value before anything relies on it. The same fact is the
// weakness documented in crc16.h.

namespace {

constexpr int kPeriod = 8;

constexpr std::uint16_t ValueOfZeros(std::uint32_t count) {
  const std::uint8_t zeros[kPeriod + 1] = {};
  return Hj212Crc16(zeros, count);
}

// T(H^d(b)): what byte b contributes at distance d from the end.
constexpr std::uint16_t Contribution(std::uint8_t b, std::uint32_t d) {
  std::uint8_t message[kPeriod + 1] = {};
  message[0] = b;
  return static_cast<std::uint16_t>(Hj212Crc16(message, d + 1) ^ ValueOfZeros(d + 1));
}

constexpr bool RepeatsEveryEightBytes() {
  if (ValueOfZeros(kPeriod + 1) != ValueOfZeros(1)) {
    return false;
  }
  for (int b = 0; b < 256; ++b) {
    if (Contribution(static_cast<std::uint8_t>(b), kPeriod) !=
        Contribution(static_cast<std::uint8_t>(b), 0)) {
      return false;
    }
  }
  return true;
}
static_assert(RepeatsEveryEightBytes(), "the lane fold needs a byte's effect to repeat every 8");

// byte[k][b]: what byte b contributes in lane k counted from the end (lane_fold.h), that is
// at distance 7 - k from the last byte.
struct FoldTables {
  std::uint16_t byte[kPeriod][256];
};

constexpr FoldTables MakeFoldTables() {
  FoldTables tables{};
  for (int k = 0; k < kPeriod; ++k) {
    for (int b = 0; b < 256; ++b) {
      tables.byte[k][b] =
          Contribution(static_cast<std::uint8_t>(b), static_cast<std::uint32_t>(kPeriod - 1 - k));
    }
  }
  return tables;
}

constexpr FoldTables kTables = MakeFoldTables();

}  // namespace

// `lanes` are counted from the end of `length` (> 0) bytes, in a word as lane_fold.h returns
// them; marking the first byte's lane stays in a register.
std::uint16_t hj212::detail::CheckValueOfLanes(std::uint64_t lanes, std::uint64_t length) {
  lanes ^= std::uint64_t{0xFF} << (8 * ((kPeriod - length % kPeriod) % kPeriod));  // the start
  std::uint16_t value = 0;
  for (unsigned k = 0; k < kPeriod; ++k) value ^= kTables.byte[k][(lanes >> (8 * k)) & 0xFF];
  return value;
}

std::uint16_t Hj212Crc16Bulk(const std::uint8_t* bytes, std::size_t length) {
  if (bytes == nullptr || length == 0) {
    return 0;
  }
  return hj212::detail::CheckValueOfLanes(hj212::detail::FoldToEnd(bytes, length), length);
}

// lanes_ are counted from the end of what has come so far: a piece moves them towards the front
// by its length, and its own lanes join them as they are.
void Hj212Crc16Stream::Update(const std::uint8_t* bytes, std::size_t length) {
  if (bytes == nullptr || length == 0) {
    return;
  }
  lanes_ =
      hj212::detail::MovedTowardsFront(lanes_, length) ^ hj212::detail::FoldToEnd(bytes, length);
  length_ += length;
}

std::uint16_t Hj212Crc16Stream::Value() const {
  return length_ == 0 ? 0 : hj212::detail::CheckValueOfLanes(lanes_, length_);
}
