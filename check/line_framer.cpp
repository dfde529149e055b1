#include "hj212/line_framer.h"

#include <algorithm>
#include <cstring>

#include "hj212/packet.h"

namespace {
constexpr std::size_t kKeep = kHj212MaxDeclarableLength + 1;  // the longest segment and a CR
}  // namespace

void Hj212LineFramer::Feed(const std::uint8_t* bytes, std::size_t size) {
  const std::uint8_t* const end = bytes + size;
  while (bytes < end) {
    const void* lf = std::memchr(bytes, '\n', static_cast<std::size_t>(end - bytes));
    const std::uint8_t* stop = lf != nullptr ? static_cast<const std::uint8_t*>(lf) : end;
    Take(bytes, static_cast<std::size_t>(stop - bytes));
    if (lf == nullptr) break;
    EndLine(true);
    bytes = stop + 1;
  }
}

void Hj212LineFramer::Finish() {
  if (length_ > 0) EndLine(false);
}

std::vector<Hj212LineFramer::Note> Hj212LineFramer::TakeNotes() {
  std::vector<Note> notes;
  notes.swap(notes_);
  return notes;
}

void Hj212LineFramer::Take(const std::uint8_t* bytes, std::size_t size) {
  if (size == 0) return;
  length_ += size;
  last_ = static_cast<char>(bytes[size - 1]);
  if (line_.size() < kKeep) {
    line_.append(reinterpret_cast<const char*>(bytes), std::min(size, kKeep - line_.size()));
  }
}

void Hj212LineFramer::EndLine(bool line_end) {
  const std::size_t length = line_end && length_ > 0 && last_ == '\r' ? length_ - 1 : length_;
  const bool framed =
      Hj212AppendPacket(reinterpret_cast<const std::uint8_t*>(line_.data()), length, out_);
  if (!framed || length > kHj212SegmentLimit) notes_.push_back({number_, length, framed});
  line_.clear();
  length_ = 0;
  ++number_;
}
