#include "hj212/report/password_mask.h"

#include <algorithm>
#include <functional>
#include <optional>

namespace hj212::report {

namespace {

struct Range {
  std::size_t start, end;
};

bool IsAround(char c) {
  const auto b = static_cast<unsigned char>(c);
  return b <= 0x20 || b == 0x7F || c == '*';
}

bool EqualsIgnoringCase(std::string_view text, std::string_view lower) {
  if (text.size() != lower.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c =
        text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
    if (c != lower[i]) return false;
  }
  return true;
}

// The next password value in `bytes` at or after `from`: a key that IsPasswordKey accepts,
// standing at the start of the data segment or after ';', '&' or ','. A value runs to the next
// ';', '&' or line end, so that a value holding other bytes is masked whole, but no further than
// `end`. One pass forward, whatever the bytes hold.
std::optional<Range> NextPassword(std::string_view bytes, std::size_t from, std::size_t end) {
  std::size_t key = std::max(from, kHj212HeaderSize);
  for (std::size_t i = key; i < end; ++i) {
    const char c = bytes[i];
    if (c == ';' || c == '&' || c == ',') {
      key = i + 1;
    } else if (c == '=') {
      if (IsPasswordKey(bytes.substr(key, i - key))) {
        return Range{i + 1, std::min(bytes.find_first_of(";&\r\n", i + 1), end)};
      }
      key = i + 1;  // a value, up to the next separator
    }
  }
  return std::nullopt;
}

}  // namespace

bool IsPasswordKey(std::string_view key) {
  while (!key.empty() && IsAround(key.front())) key.remove_prefix(1);
  while (!key.empty() && IsAround(key.back())) key.remove_suffix(1);
  return EqualsIgnoringCase(key, "pw") || EqualsIgnoringCase(key, "newpw");
}

// A packet that verifies ends its data segment where it declares: a password in it ends there
// too, and the check value after it is none of it.
PasswordMask::PasswordMask(const Hj212Packet& packet, bool starts_in_password)
    : bytes_(packet.bytes) {
  const std::size_t end = packet.fault == Hj212PacketFault::kNone
                              ? std::min(bytes_.size(), kHj212HeaderSize + packet.declared_length)
                              : bytes_.size();
  if (starts_in_password && bytes_.size() > 2) {  // after the "##"
    passwords_.emplace_back(2, std::min(bytes_.find_first_of(";&\r\n", 2), end));
  }
  for (auto value = NextPassword(bytes_, 0, end); value;
       value = NextPassword(bytes_, value->end, end)) {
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
