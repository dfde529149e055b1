#include "hj212/report/password_mask.h"

#include <algorithm>
#include <functional>
#include <optional>

namespace hj212::report {

namespace {

struct Range {
  std::size_t start, end;
};

// The next password value in `bytes` at or after `from`: a key that IsPasswordKey accepts,
// standing at the start of the data segment or after ';', '&' or ','. A value runs to the next
// ';', '&' or line end, so that a value holding other bytes is masked whole.
std::optional<Range> NextPassword(std::string_view bytes, std::size_t from) {
  constexpr std::size_t kSegmentStart = kHj212HeaderSize;
  for (std::size_t at = bytes.find("PW=", from); at != std::string_view::npos;
       at = bytes.find("PW=", at + 1)) {
    if (at < kSegmentStart) continue;
    const std::size_t separator = bytes.find_last_of(";&,", at);
    const std::size_t key = separator == std::string_view::npos || separator < kSegmentStart
                                ? kSegmentStart
                                : separator + 1;
    if (!IsPasswordKey(bytes.substr(key, at + 2 - key))) continue;
    const std::size_t start = at + 3;
    return Range{start, std::min(bytes.find_first_of(";&\r\n", start), bytes.size())};
  }
  return std::nullopt;
}

}  // namespace

bool IsPasswordKey(std::string_view key) { return key == "PW" || key == "NewPW"; }

PasswordMask::PasswordMask(const Hj212Packet& packet, bool starts_in_password)
    : bytes_(packet.bytes) {
  if (starts_in_password && bytes_.size() > 2) {  // after the "##"
    passwords_.emplace_back(2, std::min(bytes_.find_first_of(";&\r\n", 2), bytes_.size()));
  }
  for (auto value = NextPassword(bytes_, 0); value; value = NextPassword(bytes_, value->end)) {
    passwords_.emplace_back(value->start, value->end);
  }
}

bool PasswordMask::OpenAtEnd(const Hj212Packet& packet) const {
  // A value that runs to the last byte read has not ended: it goes on beyond what was read.
  return std::any_of(passwords_.begin(), passwords_.end(), [&](const auto& password) {
    const auto& [start, end] = password;
    return start <= packet.span && (packet.span < end || end == bytes_.size());
  });
}

std::string PasswordMask::operator()(std::string_view part) const {
  std::string shown(part);
  const std::less<const char*> before;
  if (before(part.data(), bytes_.data()) ||
      before(bytes_.data() + bytes_.size(), part.data() + part.size())) {
    return shown;
  }
  const auto offset = static_cast<std::size_t>(part.data() - bytes_.data());
  for (const auto& [start, end] : passwords_) {
    const std::size_t last = std::min(end, offset + part.size());
    for (std::size_t i = std::max(start, offset); i < last; ++i) shown[i - offset] = '*';
  }
  return shown;
}

}  // namespace hj212::report
