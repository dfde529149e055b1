#include "hj212/packet.h"

#include <array>
#include <iterator>

#include "hj212/hex_digits.h"
#include "detail/packet_layout.h"
#include "hj212/crc16_bulk.h"

using hj212::detail::kHeaderSize;
using hj212::detail::kTrailerSize;

namespace {

// The name of each fault in the order of Hj212PacketFault, kNone first.
constexpr const char* kFaultNames[] = {
    nullptr,          "bad-length-digits", "length-mismatch",
    "check-mismatch", "bad-check-digits",  "bad-line-end",
    "no-packet-end",  "cut-short",         "cut-at-line-end",
    "truncated",      "truncated-header",
};
static_assert(std::size(kFaultNames) ==
              static_cast<std::size_t>(Hj212PacketFault::kTruncatedHeader) + 1);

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
  const std::array<char, 4> check =
      hj212::CheckValueDigits(Hj212Crc16Bulk(segment, static_cast<std::uint32_t>(length)));
  out.reserve(out.size() + kHeaderSize + length + kTrailerSize);
  out.append(header, kHeaderSize);
  if (length > 0) out.append(reinterpret_cast<const char*>(segment), length);
  out.append(check.data(), check.size());
  out.append("\r\n");
  return true;
}

const char* Hj212FaultName(Hj212PacketFault fault) {
  return kFaultNames[static_cast<std::size_t>(fault)];
}

Hj212FaultFacts Hj212FactsOf(Hj212PacketFault fault) {
  using F = Hj212PacketFault;
  Hj212FaultFacts facts;
  facts.declared_length = fault != F::kBadLengthDigits && fault != F::kTruncatedHeader;
  facts.found_length = fault == F::kLengthMismatch || fault == F::kCutShort ||
                       fault == F::kCutAtLineEnd || fault == F::kTruncated;
  facts.check_values = fault == F::kNone || fault == F::kCheckMismatch ||
                       fault == F::kLengthMismatch || fault == F::kBadLineEnd;
  facts.check_value_follows = facts.check_values || fault == F::kBadCheckDigits;
  return facts;
}

std::string_view Hj212DataSegment(const Hj212Packet& packet) {
  if (packet.bytes.size() < kHeaderSize) return {};
  switch (packet.fault) {
    case Hj212PacketFault::kBadLengthDigits:
    case Hj212PacketFault::kTruncatedHeader:
      return {};
    case Hj212PacketFault::kLengthMismatch:
    case Hj212PacketFault::kCutShort:
    case Hj212PacketFault::kCutAtLineEnd:
    case Hj212PacketFault::kTruncated:
      return packet.bytes.substr(kHeaderSize, packet.found_length);
    default:
      return packet.bytes.substr(kHeaderSize, packet.declared_length);
  }
}

std::string_view Hj212CheckDigits(const Hj212Packet& packet) {
  std::size_t at = kHeaderSize;
  switch (packet.fault) {
    case Hj212PacketFault::kNone:
    case Hj212PacketFault::kCheckMismatch:
    case Hj212PacketFault::kBadLineEnd:
      at += packet.declared_length;
      break;
    case Hj212PacketFault::kLengthMismatch:
      at += packet.found_length;
      break;
    default:
      return {};
  }
  return packet.bytes.size() < at + 4 ? std::string_view() : packet.bytes.substr(at, 4);
}
