#include "packet_decision.h"

#include <algorithm>
#include <string_view>

#include "hj212/hex_digits.h"
#include "packet_layout.h"

namespace hj212::detail {
namespace {

// Whether the `size` bytes present (fewer than six) may still become a check value and CR LF.
bool MayBecomeTrailer(const std::uint8_t* b, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) {
    const bool fits = i < 4 ? HexDigitValue(b[i]) >= 0 : b[i] == (i == 4 ? '\r' : '\n');
    if (!fits) return false;
  }
  return true;
}

// Where the first "##" lies wholly within [from, to) of the packet, or `to` if there is none.
std::size_t FindHeader(const PacketMarks& marks, std::size_t from, std::size_t to) {
  return marks.marks.NextHeader(marks.at + from, marks.at + to) - marks.at;
}

// Where the first LF within [from, to) of the packet stands, or 0 if there is none.
std::size_t FindLineEnd(const PacketMarks& marks, std::size_t from, std::size_t to) {
  if (from >= to) return 0;
  const std::size_t lf = marks.marks.NextLineEnd(marks.at + from, marks.at + to) - marks.at;
  return lf == to ? 0 : lf;
}

// Where a check value that ends the line at `lf` starts (four hex digits, then CR LF or a bare
// LF), or 0 if none does. The digits must lie after the header.
std::size_t CheckValueBefore(const std::uint8_t* packet, std::size_t lf) {
  if (lf >= kHeaderSize + 5 && packet[lf - 1] == '\r' && IsHex4(packet + lf - 5)) return lf - 5;
  if (lf >= kHeaderSize + 4 && IsHex4(packet + lf - 4)) return lf - 4;
  return 0;
}

// Each of the following describes one kind of packet in `verdict` and returns the bytes it
// spans, or 0 if it needs more input (never when `at_end`), as DecidePacket does.

// "##" not followed by four digits: the damaged packet runs to its line end or to the next
// header, whichever comes first.
std::size_t BadLength(const std::uint8_t* packet, std::size_t size, bool at_end,
                      Hj212Packet& verdict) {
  const std::size_t limit = std::min(size, kMaxPacket);
  std::size_t used = 0;
  for (std::size_t i = 2; i < limit && used == 0; ++i) {
    if (packet[i] == '\n') {
      used = i + 1;
    } else if (packet[i] == '#') {
      if (i + 1 == size && !at_end) return 0;
      if (i + 1 < size && packet[i + 1] == '#') used = i;
    }
  }
  if (used == 0) {
    if (limit < kMaxPacket && !at_end) return 0;
    used = limit;
  }
  verdict.fault = Hj212PacketFault::kBadLengthDigits;
  verdict.found = View(packet + 2, std::min(used, kHeaderSize) - 2);
  return used;
}

// Reads the four hex digits at the declared end as the check value, and computes the one they
// should be.
inline void ReadCheckValue(const std::uint8_t* packet, const PacketMarks& marks,
                           Hj212Packet& verdict) {
  const std::size_t end = kHeaderSize + verdict.declared_length;
  verdict.found_check = ParseHex4(packet + end);
  verdict.computed_check = marks.CheckValue(kHeaderSize, verdict.declared_length);
  verdict.lower_case_check = HasLowerCase(packet + end);
  verdict.found = View(packet + end, 4);
}

// Whether the "##" at `at`, within the declared data of a packet whose check value and CR LF
// end at `span`, may start a packet of its own: its length field is four digits, and it does
// not declare an end within the span without a check value and CR LF there.
bool MayStartPacket(const std::uint8_t* packet, std::size_t at, std::size_t span) {
  const int declared = DeclaredLength(packet + at);
  if (declared < 0) return false;
  const std::size_t end = at + kHeaderSize + static_cast<std::size_t>(declared);
  return end + kTrailerSize > span || IsTrailer(packet + end);
}

// A check value and CR LF stand where the declared length says: the packet verifies unless the
// check value differs.
std::size_t Verify(const std::uint8_t* packet, const PacketMarks& marks, std::uint32_t declared,
                   Hj212Packet& verdict) {
  const std::size_t end = kHeaderSize + declared;
  verdict.declared_length = declared;
  ReadCheckValue(packet, marks, verdict);
  if (verdict.found_check == verdict.computed_check) return end + kTrailerSize;
  // The declared length may have run into the next packet: resume at its header. A "##" that
  // cannot start a packet is part of this one's data.
  verdict.fault = Hj212PacketFault::kCheckMismatch;
  for (std::size_t at = FindHeader(marks, kHeaderSize, end); at < end;
       at = FindHeader(marks, at + 1, end)) {
    if (MayStartPacket(packet, at, end + kTrailerSize)) return at;
  }
  return end + kTrailerSize;
}

// The first line end within the declared data, at `lf`, ended the packet: what follows it is
// the next line, not this packet's end.
std::size_t CutShortAtLineEnd(const std::uint8_t* packet, std::size_t lf, Hj212Packet& verdict) {
  const bool cr = lf > kHeaderSize && packet[lf - 1] == '\r';
  verdict.fault = Hj212PacketFault::kCutAtLineEnd;
  verdict.found_length = static_cast<std::uint32_t>(lf - kHeaderSize - (cr ? 1 : 0));
  return lf + 1;
}

// Whether the `after` bytes (up to two) that follow four hex digits begin a line end of sorts:
// CR or LF, CR LF typed as text ("\\r"), or a space or tab before CR or LF.
bool LineEndOfSorts(const std::uint8_t* b, std::size_t after) {
  if (after == 0) return false;
  if (b[0] == '\r' || b[0] == '\n') return true;
  if (after < 2) return false;
  if (b[0] == '\\') return b[1] == 'r' || b[1] == 'n';
  return (b[0] == ' ' || b[0] == '\t') && (b[1] == '\r' || b[1] == '\n');
}

// Four hex digits stand at the declared end and `after` bytes follow them, not CR LF; the packet
// spans `used`. They are its check value with a damaged line end if they verify, or if a line
// end of sorts follows them (then both are wrong). Otherwise they are no check value: the packet
// was cut short at a line end within its declared bytes, if there is one, and the digits belong
// to the next line (a time stamp's year), or else it has no end at all.
std::size_t DigitsWithoutLineEnd(const std::uint8_t* packet, const PacketMarks& marks,
                                 std::size_t used, std::size_t after, Hj212Packet& verdict) {
  const std::size_t end = kHeaderSize + verdict.declared_length;
  const std::uint8_t* at = packet + end;
  const bool verifies = ParseHex4(at) == marks.CheckValue(kHeaderSize, verdict.declared_length);
  const std::size_t lf = FindLineEnd(marks, kHeaderSize, end);
  if (!verifies && lf != 0) return CutShortAtLineEnd(packet, lf, verdict);
  if (verifies || LineEndOfSorts(at + 4, after)) {
    ReadCheckValue(packet, marks, verdict);
    verdict.fault = Hj212PacketFault::kBadLineEnd;
    verdict.found = View(at + 4, after);
  } else {
    verdict.fault = Hj212PacketFault::kNoPacketEnd;
    verdict.found = View(at, 4 + after);
  }
  return used;
}

// What stands where the check value and CR LF should be, of the bytes up to `known` (the same
// whatever the chunks); the packet spans `used`.
std::size_t AtDeclaredEnd(const std::uint8_t* packet, const PacketMarks& marks, std::size_t used,
                          std::size_t known, Hj212Packet& verdict) {
  const std::size_t end = kHeaderSize + verdict.declared_length;
  const std::uint8_t* at = packet + end;
  const std::size_t present = std::min(known - end, kTrailerSize);
  if (present >= 4 && IsHex4(at)) {
    return DigitsWithoutLineEnd(packet, marks, used, present - 4, verdict);
  }
  if (present == kTrailerSize && at[4] == '\r' && at[5] == '\n') {
    verdict.fault = Hj212PacketFault::kBadCheckDigits;
    verdict.found = View(at, 4);
    return used;
  }
  // Neither a check value nor CR LF: cut short at a line end within the data, if there is one.
  const std::size_t lf = FindLineEnd(marks, kHeaderSize, end);
  if (lf != 0) return CutShortAtLineEnd(packet, lf, verdict);
  verdict.fault = Hj212PacketFault::kNoPacketEnd;
  verdict.found = View(at, present);
  return used;
}

// The line ending at `lf` ends in a check value that starts at `check`.
std::size_t CheckValueEndsLine(const std::uint8_t* packet, const PacketMarks& marks,
                               std::size_t check, std::size_t lf, Hj212Packet& verdict) {
  if (check - kHeaderSize == verdict.declared_length) {  // the digits where declared, a bare LF
    return DigitsWithoutLineEnd(packet, marks, lf + 1, lf + 1 - (check + 4), verdict);
  }
  // The length was not recomputed, or the segment was changed: the reason says whether the check
  // value matches the bytes found.
  verdict.fault = Hj212PacketFault::kLengthMismatch;
  verdict.found_length = static_cast<std::uint32_t>(check - kHeaderSize);
  verdict.found_check = ParseHex4(packet + check);
  verdict.computed_check = marks.CheckValue(kHeaderSize, verdict.found_length);
  verdict.lower_case_check = HasLowerCase(packet + check);
  return lf + 1;
}

// Whether the `size` bytes present show the check value where the length declares it: four
// hex digits that verify, or that a CR or LF follows, as DigitsWithoutLineEnd reads them.
bool CheckValueWhereDeclared(const std::uint8_t* packet, std::size_t size, const PacketMarks& marks,
                             std::uint32_t declared) {
  const std::size_t end = kHeaderSize + declared;
  if (size < end + 4 || !IsHex4(packet + end)) return false;
  if (size > end + 4 && (packet[end + 4] == '\r' || packet[end + 4] == '\n')) return true;
  return ParseHex4(packet + end) == marks.CheckValue(kHeaderSize, declared);
}

// The declared length does not lead to a check value and CR LF. Looks for where the packet
// really ends, stopping at the next header, at the first line end past the declared end, or after
// the longest possible packet, and gives the most precise reason it can. When `judged_by_end`
// and the check value stands where declared (CheckValueWhereDeclared, known whatever the
// chunks), a "##" within the declared data whose length field is not four digits starts no
// packet: it is part of the data, and the packet is judged by its end. That end is looked at
// only for such a "##": computing its check value for every packet was a tenth of the work on
// bare headers, each on a line of its own.
std::size_t FaultOfMisleadingLength(const std::uint8_t* packet, std::size_t size, bool at_end,
                                    const PacketMarks& marks, std::uint32_t declared,
                                    bool judged_by_end, Hj212Packet& verdict) {
  const std::size_t end = kHeaderSize + declared;
  const std::size_t limit = std::min(size, kMaxPacket);
  verdict.declared_length = declared;
  for (std::size_t i = kHeaderSize; i < limit; ++i) {
    if (packet[i] == '#') {
      if (i + 1 == size) {
        if (!at_end) return 0;
        continue;
      }
      if (packet[i + 1] != '#') continue;
      if (i >= end) return AtDeclaredEnd(packet, marks, i, i + 2, verdict);
      if (judged_by_end && i + kHeaderSize <= size && DeclaredLength(packet + i) < 0 &&
          CheckValueWhereDeclared(packet, size, marks, declared)) {
        continue;
      }
      verdict.fault = Hj212PacketFault::kCutShort;
      verdict.found_length = static_cast<std::uint32_t>(i - kHeaderSize);
      return i;
    }
    if (packet[i] != '\n') continue;
    const std::size_t check = CheckValueBefore(packet, i);
    if (check != 0) return CheckValueEndsLine(packet, marks, check, i, verdict);
    if (i >= end + kTrailerSize - 1)
      return AtDeclaredEnd(packet, marks, i + 1, end + kTrailerSize, verdict);
  }
  if (limit == kMaxPacket) return AtDeclaredEnd(packet, marks, limit, end + kTrailerSize, verdict);
  if (!at_end) return 0;
  if (size >= end + kTrailerSize)
    return AtDeclaredEnd(packet, marks, size, end + kTrailerSize, verdict);
  verdict.fault = Hj212PacketFault::kTruncated;
  verdict.found_length =
      static_cast<std::uint32_t>(std::min<std::size_t>(declared, size - kHeaderSize));
  return size;
}

}  // namespace

std::size_t DecidePacket(const std::uint8_t* packet, std::size_t size, bool at_end,
                         const PacketMarks& marks, GoodPacketsAhead& ahead, Hj212Packet& verdict) {
  if (size < kHeaderSize) {
    for (std::size_t i = 2; i < size; ++i) {
      if (!IsDigit(packet[i])) return BadLength(packet, size, at_end, verdict);
    }
    if (!at_end) return 0;
    verdict.fault = Hj212PacketFault::kTruncatedHeader;
    verdict.found = View(packet + 2, size - 2);
    return size;
  }
  const int length_field = DeclaredLength(packet);
  if (length_field < 0) return BadLength(packet, size, at_end, verdict);
  const auto declared = static_cast<std::uint32_t>(length_field);
  const std::size_t end = kHeaderSize + declared;
  // A good packet within the declared data proves this one damaged, whatever its end will hold:
  // a live line need not wait for the rest of a span that a damaged length field claims. The
  // test looks at the declared data only, so that it gives the same answer however many bytes
  // beyond have come, and so the same verdict whatever the chunks. The marks of the chunk find
  // a '#' in the data without reading it again, and the headers found there are tried once for
  // all the packets whose data holds them.
  if (ahead.Within(packet - marks.at, marks.marks, marks.at + kHeaderSize,
                   marks.at + std::min(size, end))) {
    return FaultOfMisleadingLength(packet, size, at_end, marks, declared, false, verdict);
  }
  // The declared end is known here (DecidePacket waits until it is): whether it holds the check
  // value decides what a "##" within the data is.
  const auto judged_by_end = [&] {
    return FaultOfMisleadingLength(packet, size, at_end, marks, declared, true, verdict);
  };
  if (size < end + kTrailerSize) {
    // Wait for the declared end unless what has come of it already rules a packet end out, so
    // that a packet with a bare LF is reported when it arrives, not with the next one.
    const bool wait = size <= end || MayBecomeTrailer(packet + end, size - end);
    return at_end || !wait ? judged_by_end() : 0;
  }
  if (!IsTrailer(packet + end)) return judged_by_end();
  return Verify(packet, marks, declared, verdict);
}

}  // namespace hj212::detail
