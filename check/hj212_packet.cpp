#include "hj212_packet.h"

#include <algorithm>
#include <cstring>

#include "detail/count_line_ends.h"
#include "hj212_crc16_bulk.h"

namespace {

constexpr std::size_t kHeaderSize = 6;   // "##" and four decimal digits
constexpr std::size_t kTrailerSize = 6;  // four hex digits and CR LF
// The most bytes that can decide a packet: the longest declarable segment with header and end.
constexpr std::size_t kMaxPacket = kHeaderSize + kHj212MaxDeclarableLength + kTrailerSize;
// One byte more than the longest packet, to see whether a '#' at its last byte starts a header.
constexpr std::size_t kCarryCapacity = kMaxPacket + 1;

constexpr char kUpperHex[] = "0123456789ABCDEF";

bool IsDigit(std::uint8_t b) { return b >= '0' && b <= '9'; }

// The value of each byte as a hex digit, or 0xFF; a table, since four digits are read for every
// packet of a log.
struct HexTable {
  std::uint8_t value[256];
};

constexpr HexTable MakeHexTable() {
  HexTable table{};
  for (int b = 0; b < 256; ++b) {
    table.value[b] = b >= '0' && b <= '9'   ? static_cast<std::uint8_t>(b - '0')
                     : b >= 'A' && b <= 'F' ? static_cast<std::uint8_t>(b - 'A' + 10)
                     : b >= 'a' && b <= 'f' ? static_cast<std::uint8_t>(b - 'a' + 10)
                                            : 0xFF;
  }
  return table;
}

constexpr HexTable kHex = MakeHexTable();

int HexValue(std::uint8_t b) { return kHex.value[b] == 0xFF ? -1 : kHex.value[b]; }

bool IsHex4(const std::uint8_t* b) {
  return (kHex.value[b[0]] | kHex.value[b[1]] | kHex.value[b[2]] | kHex.value[b[3]]) != 0xFF;
}

std::uint16_t ParseHex4(const std::uint8_t* b) {
  return static_cast<std::uint16_t>(kHex.value[b[0]] << 12 | kHex.value[b[1]] << 8 |
                                    kHex.value[b[2]] << 4 | kHex.value[b[3]]);
}

// Of four hex digits, whether any is a lower-case letter.
bool HasLowerCase(const std::uint8_t* b) { return std::max({b[0], b[1], b[2], b[3]}) >= 'a'; }

bool IsTrailer(const std::uint8_t* b) { return IsHex4(b) && b[4] == '\r' && b[5] == '\n'; }

// Whether the `size` bytes present (fewer than six) may still become a check value and CR LF.
bool MayBecomeTrailer(const std::uint8_t* b, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) {
    const bool fits = i < 4 ? HexValue(b[i]) >= 0 : b[i] == (i == 4 ? '\r' : '\n');
    if (!fits) return false;
  }
  return true;
}

// Where the first "##" lies wholly within [from, to), or `to` if there is none.
std::size_t FindHeader(const std::uint8_t* bytes, std::size_t from, std::size_t to) {
  for (std::size_t i = from; i + 1 < to; ++i) {
    if (bytes[i] == '#' && bytes[i + 1] == '#') return i;
  }
  return to;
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

}  // namespace

bool Hj212AppendPacket(const std::uint8_t* segment, std::size_t length, std::string& out) {
  if (length > kHj212MaxDeclarableLength) return false;
  const auto digits = static_cast<unsigned>(length);
  const char header[kHeaderSize] = {'#',
                                    '#',
                                    static_cast<char>('0' + digits / 1000),
                                    static_cast<char>('0' + digits / 100 % 10),
                                    static_cast<char>('0' + digits / 10 % 10),
                                    static_cast<char>('0' + digits % 10)};
  const std::uint16_t check = Hj212Crc16Bulk(segment, static_cast<std::uint32_t>(length));
  const char trailer[kTrailerSize] = {kUpperHex[check >> 12],
                                      kUpperHex[check >> 8 & 0xF],
                                      kUpperHex[check >> 4 & 0xF],
                                      kUpperHex[check & 0xF],
                                      '\r',
                                      '\n'};
  out.reserve(out.size() + kHeaderSize + length + kTrailerSize);
  out.append(header, kHeaderSize);
  if (length > 0) out.append(reinterpret_cast<const char*>(segment), length);
  out.append(trailer, kTrailerSize);
  return true;
}

// The scanner works on a region that starts where the previous call stopped. Scan consumes what
// it can decide and returns how far it got; whatever follows is the start of a packet that needs
// more bytes, and Feed keeps it in carry_ and presents it again with the next chunk in front.
// Each undecided packet is at most kMaxPacket bytes, so carry_ never grows past kCarryCapacity,
// and a packet within one chunk is checked in place.

void Hj212PacketScanner::Feed(const std::uint8_t* bytes, std::size_t length) {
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

void Hj212PacketScanner::Finish() {
  Scan(carry_.data(), carry_.size(), true);
  carry_.clear();
}

// Line numbers are counted lazily: line_ is the line at counted_. A line asked for counts the LF
// bytes from there to its place, in whole 16-byte blocks and a masked last block; whatever is
// left of the region when Scan returns is counted in one run. Each byte is counted once, and
// a log whose lines nobody asks for is counted at the speed of memory.
std::size_t Hj212PacketScanner::Scan(const std::uint8_t* bytes, std::size_t size, bool at_end) {
  counted_ = bytes;
  region_end_ = bytes + size;
  const std::size_t used = ScanRegion(bytes, size, at_end);
  line_ +=
      hj212::detail::CountLineEnds(counted_, static_cast<std::size_t>(bytes + used - counted_));
  return used;
}

std::uint64_t Hj212PacketScanner::LineAt(const std::uint8_t* position) {
  const auto behind = static_cast<std::size_t>(position - counted_);
  const std::size_t whole = behind & ~std::size_t{15};
  line_ += hj212::detail::CountLineEnds(counted_, whole);
  counted_ += whole;
  const std::size_t rest = behind - whole;
  if (rest == 0) return line_;
  if (region_end_ - counted_ >= 16) {
    return line_ + hj212::detail::CountLineEndsInBlock(counted_, rest);
  }
  line_ += hj212::detail::CountLineEnds(counted_, rest);
  counted_ = position;
  return line_;
}

std::size_t Hj212PacketScanner::ScanRegion(const std::uint8_t* bytes, std::size_t size,
                                           bool at_end) {
  std::size_t pos = 0;
  while (pos < size) {
    const void* hash = std::memchr(bytes + pos, '#', size - pos);
    if (hash == nullptr) {
      Text(bytes + pos, size - pos);
      return size;
    }
    const auto first = static_cast<std::size_t>(static_cast<const std::uint8_t*>(hash) - bytes);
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
    const std::size_t used = Candidate(bytes + start, size - start, at_end);
    if (used == 0) return start;
    pos = start + used;
  }
  return size;
}

// A packet starting with "##" at `packet`, `size` bytes available. Returns the bytes it spans
// once decided and reported, or 0 if it needs more input (never when `at_end`).
std::size_t Hj212PacketScanner::Candidate(const std::uint8_t* packet, std::size_t size,
                                          bool at_end) {
  for (std::size_t i = 2; i < std::min(size, kHeaderSize); ++i) {
    if (!IsDigit(packet[i])) return BadLength(packet, size, at_end);
  }
  if (size < kHeaderSize) {
    if (!at_end) return 0;
    Hj212Packet truncated;
    truncated.fault = Hj212PacketFault::kTruncatedHeader;
    truncated.found = View(packet + 2, size - 2);
    Report(truncated, packet);
    return size;
  }
  const auto declared =
      static_cast<std::uint32_t>((packet[2] - '0') * 1000 + (packet[3] - '0') * 100 +
                                 (packet[4] - '0') * 10 + (packet[5] - '0'));
  const std::size_t end = kHeaderSize + declared;
  if (size < end + kTrailerSize) {
    // Wait for the declared end unless what has come of it already rules a packet end out, so
    // that a packet with a bare LF is reported when it arrives, not with the next one.
    const bool wait = size <= end || MayBecomeTrailer(packet + end, size - end);
    return at_end || !wait ? Explain(packet, size, at_end, declared) : 0;
  }
  if (!IsTrailer(packet + end)) return Explain(packet, size, at_end, declared);

  Hj212Packet checked;
  checked.declared_length = declared;
  checked.found_check = ParseHex4(packet + end);
  checked.computed_check = Hj212Crc16Bulk(packet + kHeaderSize, declared);
  checked.lower_case_check = HasLowerCase(packet + end);
  checked.found = View(packet + end, 4);
  std::size_t used = end + kTrailerSize;
  if (checked.found_check != checked.computed_check) {
    // The declared length may have run into the next packet: resume at its header.
    checked.fault = Hj212PacketFault::kCheckMismatch;
    const std::size_t inner = FindHeader(packet, kHeaderSize, end);
    if (inner < end) used = inner;
  }
  Report(checked, packet);
  return used;
}

// "##" not followed by four digits: the damaged packet runs to its line end or to the next
// header, whichever comes first.
std::size_t Hj212PacketScanner::BadLength(const std::uint8_t* packet, std::size_t size,
                                          bool at_end) {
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
  Hj212Packet bad;
  bad.fault = Hj212PacketFault::kBadLengthDigits;
  bad.found = View(packet + 2, std::min(used, kHeaderSize) - 2);
  Report(bad, packet);
  return used;
}

// The declared length does not lead to a check value and CR LF. Looks for where the packet
// really ends, stopping at the next header, at the first line end past the declared end, or after
// the longest possible packet, and reports the most precise reason it can give.
std::size_t Hj212PacketScanner::Explain(const std::uint8_t* packet, std::size_t size, bool at_end,
                                        std::uint32_t declared) {
  const std::size_t end = kHeaderSize + declared;
  const std::size_t limit = std::min(size, kMaxPacket);
  Hj212Packet bad;
  bad.declared_length = declared;

  // Reports what stands where the check value and CR LF should be, of the bytes up to `known`
  // (the same whatever the chunks); the packet spans `used`.
  const auto at_declared_end = [&](std::size_t used, std::size_t known) {
    const std::uint8_t* at = packet + end;
    const std::size_t present = std::min(known - end, kTrailerSize);
    if (present >= 4 && IsHex4(at)) {
      bad.fault = Hj212PacketFault::kBadLineEnd;
      bad.found = View(at + 4, present - 4);
    } else if (present == kTrailerSize && at[4] == '\r' && at[5] == '\n') {
      bad.fault = Hj212PacketFault::kBadCheckDigits;
      bad.found = View(at, 4);
    } else {
      bad.fault = Hj212PacketFault::kNoPacketEnd;
      bad.found = View(at, present);
    }
    Report(bad, packet);
    return used;
  };

  for (std::size_t i = kHeaderSize; i < limit; ++i) {
    if (packet[i] == '#') {
      if (i + 1 == size) {
        if (!at_end) return 0;
        continue;
      }
      if (packet[i + 1] != '#') continue;
      if (i >= end) return at_declared_end(i, i + 2);
      bad.fault = Hj212PacketFault::kCutShort;
      bad.found_length = static_cast<std::uint32_t>(i - kHeaderSize);
      Report(bad, packet);
      return i;
    }
    if (packet[i] != '\n') continue;
    const std::size_t check = CheckValueBefore(packet, i);
    if (check != 0) {
      bad.found_length = static_cast<std::uint32_t>(check - kHeaderSize);
      if (bad.found_length != declared) {
        bad.fault = Hj212PacketFault::kLengthMismatch;
      } else {  // the digits stand where declared, a bare LF after them
        bad.fault = Hj212PacketFault::kBadLineEnd;
        bad.found = View(packet + end + 4, i + 1 - (end + 4));
      }
      Report(bad, packet);
      return i + 1;
    }
    if (i >= end + kTrailerSize - 1) return at_declared_end(i + 1, end + kTrailerSize);
  }
  if (limit == kMaxPacket) return at_declared_end(limit, end + kTrailerSize);
  if (!at_end) return 0;
  if (size >= end + kTrailerSize) return at_declared_end(size, end + kTrailerSize);
  bad.fault = Hj212PacketFault::kTruncated;
  bad.found_length =
      static_cast<std::uint32_t>(std::min<std::size_t>(declared, size - kHeaderSize));
  Report(bad, packet);
  return size;
}

void Hj212PacketScanner::Text(const std::uint8_t* bytes, std::size_t size) {
  if (size == 0) return;
  if (!in_text_) {
    in_text_ = true;
    Hj212Place start;
    start.scanner_ = this;
    start.at_ = bytes;
    sink_.OnTextOutside(start);
  }
}

std::uint64_t Hj212Place::line() const { return scanner_->LineAt(at_); }

void Hj212PacketScanner::Report(Hj212Packet& packet, const std::uint8_t* start) {
  packet.start.scanner_ = this;
  packet.start.at_ = start;
  in_text_ = false;
  sink_.OnPacket(packet);
}
