#include "hj212_packet.h"

#include <algorithm>

#include "detail/count_line_ends.h"
#include "detail/find_byte.h"
#include "detail/packet_decision.h"
#include "detail/packet_layout.h"

namespace {

// One byte more than the longest packet, to see whether a '#' at its last byte starts a header.
constexpr std::size_t kCarryCapacity = hj212::detail::kMaxPacket + 1;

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
  region_ = bytes;
  region_end_ = bytes + size;
  const std::size_t used = ScanRegion(bytes, size, at_end);
  line_ +=
      hj212::detail::CountLineEnds(counted_, static_cast<std::size_t>(bytes + used - counted_));
  scanned_ += used;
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
    const std::uint8_t* hash = hj212::detail::FindByte(bytes + pos, size - pos, '#');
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
    const std::size_t used =
        hj212::detail::DecidePacket(bytes + start, size - start, at_end, packet);
    if (used == 0) return start;
    packet.bytes = BytesRead(bytes + start, used, packet);
    packet.span = static_cast<std::uint32_t>(used);
    Report(packet, bytes + start);
    pos = start + used;
  }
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

std::uint64_t Hj212Place::line() const {
  if (scanner_) return scanner_->LineAt(at_);
  return source_ ? source_->LineAt(offset_) : line_;
}

std::uint64_t Hj212Place::offset() const {
  if (!scanner_) return offset_;
  return scanner_->scanned_ + static_cast<std::uint64_t>(at_ - scanner_->region_);
}

Hj212Place Hj212Place::At(Hj212LineSource& source, std::uint64_t offset) {
  Hj212Place place;
  place.source_ = &source;
  place.offset_ = offset;
  return place;
}

Hj212Place Hj212Place::AtLine(std::uint64_t line) {
  Hj212Place place;
  place.line_ = line;
  return place;
}

void Hj212PacketScanner::Report(Hj212Packet& packet, const std::uint8_t* start) {
  packet.start.scanner_ = this;
  packet.start.at_ = start;
  in_text_ = false;
  sink_.OnPacket(packet);
}
