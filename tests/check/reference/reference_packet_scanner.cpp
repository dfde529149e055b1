#include "reference_packet_scanner.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "hj212/hex_digits.h"
#include "detail/packet_layout.h"
#include "hj212/crc16.h"

namespace {

using hj212::HexDigitValue;
using hj212::kHexDigitValues;
using hj212::kNotHexDigit;
using hj212::detail::kHeaderSize;
using hj212::detail::kMaxPacket;
using hj212::detail::kTrailerSize;

bool IsDigit(std::uint8_t b) { return b >= '0' && b <= '9'; }

bool IsHex4(const std::uint8_t* b) {
  const auto& value = kHexDigitValues.of;
  return (value[b[0]] | value[b[1]] | value[b[2]] | value[b[3]]) != kNotHexDigit;
}

std::uint16_t ParseHex4(const std::uint8_t* b) {
  const auto& value = kHexDigitValues.of;
  return static_cast<std::uint16_t>(value[b[0]] << 12 | value[b[1]] << 8 | value[b[2]] << 4 |
                                    value[b[3]]);
}

// Of four hex digits, whether any is a lower-case letter.
bool HasLowerCase(const std::uint8_t* b) { return std::max({b[0], b[1], b[2], b[3]}) >= 'a'; }

bool IsTrailer(const std::uint8_t* b) { return IsHex4(b) && b[4] == '\r' && b[5] == '\n'; }

// Whether the `size` bytes present (fewer than six) may still become a check value and CR LF.
bool MayBecomeTrailer(const std::uint8_t* b, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) {
    const bool fits = i < 4 ? HexDigitValue(b[i]) >= 0 : b[i] == (i == 4 ? '\r' : '\n');
    if (!fits) return false;
  }
  return true;
}

// Where the first "##" lies wholly within [from, to), or `to` if there is none. Data segments
// seldom hold a '#', so memchr finds that out at the speed of memory.
std::size_t FindHeader(const std::uint8_t* bytes, std::size_t from, std::size_t to) {
  while (from + 1 < to) {
    const void* hash = std::memchr(bytes + from, '#', to - 1 - from);
    if (hash == nullptr) break;
    const auto i = static_cast<std::size_t>(static_cast<const std::uint8_t*>(hash) - bytes);
    if (bytes[i + 1] == '#') return i;
    from = i + 1;
  }
  return to;
}

// The declared length of the packet at `packet`, or -1 if its length field is not four digits.
// Six bytes must be present.
int DeclaredLength(const std::uint8_t* packet) {
  for (std::size_t i = 2; i < kHeaderSize; ++i) {
    if (!IsDigit(packet[i])) return -1;
  }
  return (packet[2] - '0') * 1000 + (packet[3] - '0') * 100 + (packet[4] - '0') * 10 +
         (packet[5] - '0');
}

// Whether the `size` bytes at `packet`, which start with "##", begin with a packet that
// verifies.
bool StartsGoodPacket(const std::uint8_t* packet, std::size_t size) {
  if (size < kHeaderSize) return false;
  const int declared = DeclaredLength(packet);
  if (declared < 0) return false;
  const std::size_t end = kHeaderSize + static_cast<std::size_t>(declared);
  return end + kTrailerSize <= size && IsTrailer(packet + end) &&
         ParseHex4(packet + end) ==
             Hj212Crc16(packet + kHeaderSize, static_cast<std::uint32_t>(declared));
}

// Whether a packet that verifies lies wholly within [from, to).
bool HoldsGoodPacket(const std::uint8_t* bytes, std::size_t from, std::size_t to) {
  for (std::size_t at = FindHeader(bytes, from, to); at < to; at = FindHeader(bytes, at + 1, to)) {
    if (StartsGoodPacket(bytes + at, to - at)) return true;
  }
  return false;
}

// Where the first LF within [from, to) stands, or 0 if there is none.
std::size_t FindLineEnd(const std::uint8_t* bytes, std::size_t from, std::size_t to) {
  const void* lf = from < to ? std::memchr(bytes + from, '\n', to - from) : nullptr;
  return lf == nullptr ? 0 : static_cast<std::size_t>(static_cast<const std::uint8_t*>(lf) - bytes);
}

// Where a check value that ends the line at `lf` starts (four hex digits, then CR LF or a bare
// LF), or 0 if none does. The digits must lie after the header.
std::size_t CheckValueBefore(const std::uint8_t* packet, std::size_t lf) {
  if (lf >= kHeaderSize + 5 && packet[lf - 1] == '\r' && IsHex4(packet + lf - 5)) return lf - 5;
  if (lf >= kHeaderSize + 4 && IsHex4(packet + lf - 4)) return lf - 4;
  return 0;
}

std::string_view View(const std::uint8_t* bytes, std::size_t size) {
  return {reinterpret_cast<const char*>(bytes), size};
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
inline void ReadCheckValue(const std::uint8_t* packet, Hj212Packet& verdict) {
  const std::size_t end = kHeaderSize + verdict.declared_length;
  verdict.found_check = ParseHex4(packet + end);
  verdict.computed_check = Hj212Crc16(packet + kHeaderSize, verdict.declared_length);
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
std::size_t Verify(const std::uint8_t* packet, std::uint32_t declared, Hj212Packet& verdict) {
  const std::size_t end = kHeaderSize + declared;
  verdict.declared_length = declared;
  ReadCheckValue(packet, verdict);
  if (verdict.found_check == verdict.computed_check) return end + kTrailerSize;
  // The declared length may have run into the next packet: resume at its header. A "##" that
  // cannot start a packet is part of this one's data.
  verdict.fault = Hj212PacketFault::kCheckMismatch;
  for (std::size_t at = FindHeader(packet, kHeaderSize, end); at < end;
       at = FindHeader(packet, at + 1, end)) {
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

// Four hex digits stand at the declared end and `after` bytes follow them, not CR LF; the packet
// spans `used`. They are its check value with a damaged line end if they verify, or if a line
// end of sorts follows them (then both are wrong). Otherwise they are no check value: the packet
// was cut short at a line end within its declared bytes, if there is one, and the digits belong
// to the next line (a time stamp's year), or else it has no end at all.
std::size_t DigitsWithoutLineEnd(const std::uint8_t* packet, std::size_t used, std::size_t after,
                                 Hj212Packet& verdict) {
  const std::size_t end = kHeaderSize + verdict.declared_length;
  const std::uint8_t* at = packet + end;
  const bool verifies = ParseHex4(at) == Hj212Crc16(packet + kHeaderSize, verdict.declared_length);
  const std::size_t lf = FindLineEnd(packet, kHeaderSize, end);
  if (!verifies && lf != 0) return CutShortAtLineEnd(packet, lf, verdict);
  // A line end of sorts: CR or LF, CR LF typed as text, or white space before CR or LF.
  const auto line_end = [](std::uint8_t b) { return b == '\r' || b == '\n'; };
  const bool typed = after == 2 && at[4] == '\\' && (at[5] == 'r' || at[5] == 'n');
  const bool spaced = after == 2 && (at[4] == ' ' || at[4] == '\t') && line_end(at[5]);
  if (verifies || (after > 0 && line_end(at[4])) || typed || spaced) {
    ReadCheckValue(packet, verdict);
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
std::size_t AtDeclaredEnd(const std::uint8_t* packet, std::size_t used, std::size_t known,
                          Hj212Packet& verdict) {
  const std::size_t end = kHeaderSize + verdict.declared_length;
  const std::uint8_t* at = packet + end;
  const std::size_t present = std::min(known - end, kTrailerSize);
  if (present >= 4 && IsHex4(at)) {
    return DigitsWithoutLineEnd(packet, used, present - 4, verdict);
  }
  if (present == kTrailerSize && at[4] == '\r' && at[5] == '\n') {
    verdict.fault = Hj212PacketFault::kBadCheckDigits;
    verdict.found = View(at, 4);
    return used;
  }
  // Neither a check value nor CR LF: cut short at a line end within the data, if there is one.
  const std::size_t lf = FindLineEnd(packet, kHeaderSize, end);
  if (lf != 0) return CutShortAtLineEnd(packet, lf, verdict);
  verdict.fault = Hj212PacketFault::kNoPacketEnd;
  verdict.found = View(at, present);
  return used;
}

// The line ending at `lf` ends in a check value that starts at `check`.
std::size_t CheckValueEndsLine(const std::uint8_t* packet, std::size_t check, std::size_t lf,
                               Hj212Packet& verdict) {
  if (check - kHeaderSize == verdict.declared_length) {  // the digits where declared, a bare LF
    return DigitsWithoutLineEnd(packet, lf + 1, lf + 1 - (check + 4), verdict);
  }
  // The length was not recomputed, or the segment was changed: the reason says whether the check
  // value matches the bytes found.
  verdict.fault = Hj212PacketFault::kLengthMismatch;
  verdict.found_length = static_cast<std::uint32_t>(check - kHeaderSize);
  verdict.found_check = ParseHex4(packet + check);
  verdict.computed_check = Hj212Crc16(packet + kHeaderSize, verdict.found_length);
  verdict.lower_case_check = HasLowerCase(packet + check);
  return lf + 1;
}

// Whether the `size` bytes present show the check value where the length declares it: four
// hex digits that verify, or that a CR or LF follows, as DigitsWithoutLineEnd reads them.
bool CheckValueWhereDeclared(const std::uint8_t* packet, std::size_t size, std::uint32_t declared) {
  const std::size_t end = kHeaderSize + declared;
  if (size < end + 4 || !IsHex4(packet + end)) return false;
  if (ParseHex4(packet + end) == Hj212Crc16(packet + kHeaderSize, declared)) return true;
  return size > end + 4 && (packet[end + 4] == '\r' || packet[end + 4] == '\n');
}

// The declared length does not lead to a check value and CR LF. Looks for where the packet
// really ends, stopping at the next header, at the first line end past the declared end, or after
// the longest possible packet, and gives the most precise reason it can. With `check_value_end`
// (CheckValueWhereDeclared, known whatever the chunks) a "##" within the declared data whose
// length field is not four digits starts no packet: it is part of the data, and the packet is
// judged by its end.
std::size_t FaultOfMisleadingLength(const std::uint8_t* packet, std::size_t size, bool at_end,
                                    std::uint32_t declared, bool check_value_end,
                                    Hj212Packet& verdict) {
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
      if (i >= end) return AtDeclaredEnd(packet, i, i + 2, verdict);
      if (check_value_end && DeclaredLength(packet + i) < 0) continue;
      verdict.fault = Hj212PacketFault::kCutShort;
      verdict.found_length = static_cast<std::uint32_t>(i - kHeaderSize);
      return i;
    }
    if (packet[i] != '\n') continue;
    const std::size_t check = CheckValueBefore(packet, i);
    if (check != 0) return CheckValueEndsLine(packet, check, i, verdict);
    if (i >= end + kTrailerSize - 1)
      return AtDeclaredEnd(packet, i + 1, end + kTrailerSize, verdict);
  }
  if (limit == kMaxPacket) return AtDeclaredEnd(packet, limit, end + kTrailerSize, verdict);
  if (!at_end) return 0;
  if (size >= end + kTrailerSize) return AtDeclaredEnd(packet, size, end + kTrailerSize, verdict);
  verdict.fault = Hj212PacketFault::kTruncated;
  verdict.found_length =
      static_cast<std::uint32_t>(std::min<std::size_t>(declared, size - kHeaderSize));
  return size;
}

std::size_t DecidePacket(const std::uint8_t* packet, std::size_t size, bool at_end,
                         Hj212Packet& verdict) {
  for (std::size_t i = 2; i < std::min(size, kHeaderSize); ++i) {
    if (!IsDigit(packet[i])) return BadLength(packet, size, at_end, verdict);
  }
  if (size < kHeaderSize) {
    if (!at_end) return 0;
    verdict.fault = Hj212PacketFault::kTruncatedHeader;
    verdict.found = View(packet + 2, size - 2);
    return size;
  }
  const auto declared = static_cast<std::uint32_t>(DeclaredLength(packet));
  const std::size_t end = kHeaderSize + declared;
  // A good packet within the declared data proves this one damaged, whatever its end will hold:
  // a live line need not wait for the rest of a span that a damaged length field claims. The
  // test looks at the declared data only, so that it gives the same answer however many bytes
  // beyond have come, and so the same verdict whatever the chunks. Searching every packet's data
  // for '#' costs about 15 % of the time of --check on a log of good packets.
  if (HoldsGoodPacket(packet, kHeaderSize, std::min(size, end))) {
    return FaultOfMisleadingLength(packet, size, at_end, declared, false, verdict);
  }
  // The declared end is known here (DecidePacket waits until it is): whether it holds the check
  // value decides what a "##" within the data is.
  const auto judged_by_end = [&] {
    const bool ends = CheckValueWhereDeclared(packet, size, declared);
    return FaultOfMisleadingLength(packet, size, at_end, declared, ends, verdict);
  };
  if (size < end + kTrailerSize) {
    // Wait for the declared end unless what has come of it already rules a packet end out, so
    // that a packet with a bare LF is reported when it arrives, not with the next one.
    const bool wait = size <= end || MayBecomeTrailer(packet + end, size - end);
    return at_end || !wait ? judged_by_end() : 0;
  }
  if (!IsTrailer(packet + end)) return judged_by_end();
  return Verify(packet, declared, verdict);
}

// One byte more than the longest packet, to see whether a '#' at its last byte starts a header.
constexpr std::size_t kCarryCapacity = kMaxPacket + 1;

// What the scanner read of a packet that spans `used` bytes: those, and what it found after its
// data segment, which may reach further (into the next packet's header).
std::string_view BytesRead(const std::uint8_t* packet, std::size_t used, const Hj212Packet& p) {
  const char* start = reinterpret_cast<const char*>(packet);
  const char* end = start + used;
  if (!p.found.empty()) end = std::max(end, p.found.data() + p.found.size());
  return {start, static_cast<std::size_t>(end - start)};
}

}  // namespace

// The scanner works on a region that starts where the previous call stopped. Scan consumes what
// it can decide and returns how far it got; whatever follows is the start of a packet that needs
// more bytes, and Feed keeps it in carry_ and presents it again with the next chunk in front.
// Each undecided packet is at most kMaxPacket bytes, so carry_ never grows past kCarryCapacity,
// and a packet within one chunk is checked in place.

void ReferencePacketScanner::Feed(const std::uint8_t* bytes, std::size_t length) {
  while (!carry_.empty() && length > 0) {
    const std::size_t kept = carry_.size();
    const std::size_t take = std::min(length, kCarryCapacity - kept);
    carry_.insert(carry_.end(), bytes, bytes + take);
    const std::size_t used = Scan(carry_.data(), carry_.size(), false);
    if (used >= kept) {  // all that was kept is decided: go on in the chunk itself
      bytes += used - kept;
      length -= used - kept;
      carry_.clear();
    } else {
      carry_.erase(carry_.begin(), carry_.begin() + static_cast<std::ptrdiff_t>(used));
      bytes += take;
      length -= take;
    }
  }
  if (length > 0) {
    const std::size_t used = Scan(bytes, length, false);
    if (used < length) {
      carry_.reserve(kCarryCapacity);
      carry_.assign(bytes + used, bytes + length);
    }
  }
}

void ReferencePacketScanner::Finish() {
  Scan(carry_.data(), carry_.size(), true);
  carry_.clear();
}

std::size_t ReferencePacketScanner::Scan(const std::uint8_t* bytes, std::size_t size, bool at_end) {
  counted_ = bytes;
  region_ = bytes;
  const std::size_t used = ScanRegion(bytes, size, at_end);
  line_ += static_cast<std::uint64_t>(std::count(counted_, bytes + used, '\n'));
  scanned_ += used;
  return used;
}

// Places are asked for in input order, and only during the call that reports them.
std::uint64_t ReferencePacketScanner::LineAt(std::uint64_t offset) {
  const std::uint8_t* position = region_ + (offset - scanned_);
  line_ += static_cast<std::uint64_t>(std::count(counted_, position, '\n'));
  counted_ = position;
  return line_;
}

Hj212Place ReferencePacketScanner::PlaceOf(const std::uint8_t* at) {
  return Hj212Place::At(*this, scanned_ + static_cast<std::uint64_t>(at - region_));
}

std::size_t ReferencePacketScanner::ScanRegion(const std::uint8_t* bytes, std::size_t size,
                                               bool at_end) {
  std::size_t pos = 0;
  while (pos < size) {
    const auto* hash = static_cast<const std::uint8_t*>(std::memchr(bytes + pos, '#', size - pos));
    if (hash == nullptr) {
      Text(bytes + pos, size - pos);
      return size;
    }
    const auto first = static_cast<std::size_t>(hash - bytes);
    std::size_t last = first;
    while (last + 1 < size && bytes[last + 1] == '#') ++last;
    if (last + 1 == size && !at_end) {  // the run of '#' may go on in the next chunk
      const std::size_t keep = last > first ? last - 1 : last;
      Text(bytes + pos, keep - pos);
      return keep;
    }
    if (last == first) {  // a lone '#'
      Text(bytes + pos, first + 1 - pos);
      pos = first + 1;
      continue;
    }
    const std::size_t start = last - 1;
    Text(bytes + pos, start - pos);
    Hj212Packet packet;
    const std::size_t used = DecidePacket(bytes + start, size - start, at_end, packet);
    if (used == 0) return start;
    packet.bytes = BytesRead(bytes + start, used, packet);
    packet.span = static_cast<std::uint32_t>(used);
    Report(packet, bytes + start);
    pos = start + used;
  }
  return size;
}

void ReferencePacketScanner::Text(const std::uint8_t* bytes, std::size_t size) {
  if (size == 0) return;
  if (!in_text_) {
    in_text_ = true;
    sink_.OnTextOutside(PlaceOf(bytes));
  }
}

void ReferencePacketScanner::Report(Hj212Packet& packet, const std::uint8_t* start) {
  packet.start = PlaceOf(start);
  in_text_ = false;
  sink_.OnPacket(packet);
}
