#include "hj212/report/packet_messages.h"

#include <algorithm>

#include "hj212/explanation.h"
#include "hj212/report/quoted.h"
#include "hj212/crc16_bulk.h"
#include "hj212/hex_digits.h"

namespace hj212::report {

namespace {

// The declared length, or its digits masked where they lie in a password.
std::string Declared(const Hj212Packet& p) {
  if (p.bytes.size() >= kHj212HeaderSize) {
    const std::string_view digits = p.bytes.substr(2, 4);
    if (digits.find('*') != std::string_view::npos) return std::string(digits);
  }
  return std::to_string(p.declared_length);
}

// Of a length mismatch, whether its line ends in a bare LF: a fault of its own.
bool EndsInBareLf(const Hj212Packet& p) {
  const std::size_t at = kHj212HeaderSize + p.found_length + 4;
  return p.fault == Hj212PacketFault::kLengthMismatch && at < p.bytes.size() && p.bytes[at] == '\n';
}

// Of a packet cut off at the end of the input after its data segment: the check value that came,
// if all four digits did, and whether it matches.
std::string TruncatedAfterData(const Hj212Packet& p) {
  const std::string_view segment = Hj212DataSegment(p);
  const std::size_t at = kHj212HeaderSize + segment.size();
  const std::string_view digits = p.bytes.substr(std::min(p.bytes.size(), at), 4);
  const bool hex = digits.size() == 4 && std::all_of(digits.begin(), digits.end(), [](char c) {
                     return hj212::HexDigitValue(static_cast<std::uint8_t>(c)) >= 0;
                   });
  if (!hex) return "truncated at end of input in the check value or CR LF";
  unsigned value = 0;
  for (const char c : digits) {
    value = value << 4 | static_cast<unsigned>(hj212::HexDigitValue(static_cast<std::uint8_t>(c)));
  }
  const std::uint16_t computed =
      Hj212Crc16Bulk(reinterpret_cast<const std::uint8_t*>(segment.data()), segment.size());
  return "truncated at end of input after check value " + std::string(digits) +
         (value == computed ? ", which matches" : ", computed " + hj212::CheckValueText(computed));
}

std::string Of(const Hj212Packet& p) {
  return std::to_string(p.found_length) + " of the " + Declared(p) + " declared bytes";
}

// The check value as it was received (a lower-case one stays so); its value where the packet's
// bytes are not at hand.
std::string Received(const Hj212Packet& p) {
  const std::string_view digits = Hj212CheckDigits(p);
  return digits.empty() ? hj212::CheckValueText(p.found_check) : std::string(digits);
}

// Whether the check value matches the bytes found, once their number differs from the declared.
std::string CheckOfFound(const Hj212Packet& p) {
  if (p.found_check == p.computed_check) {
    return "the check value matches the " + std::to_string(p.found_length) + " bytes found" +
           (EndsInBareLf(p) ? "" : ": only the length is wrong");
  }
  return "the check value does not match either (computed " +
         hj212::CheckValueText(p.computed_check) + ")";
}

// Of the packet numbers that are not before the CP area, where they are: "PNUM and PNO are
// missing", "PNO stands after the CP area", "PNUM is missing and PNO stands after the CP area".
std::string WhereNumbersAre(const Hj212SplitCheck& check) {
  const auto where = [](bool after_cp) { return after_cp ? " after the CP area" : " missing"; };
  if (!check.has_pnum && !check.has_pno && check.pnum_after_cp == check.pno_after_cp) {
    return std::string(check.pnum_after_cp ? "PNUM and PNO stand" : "PNUM and PNO are") +
           where(check.pnum_after_cp);
  }
  const auto one = [&](const char* name, bool after_cp) {
    return std::string(name) + (after_cp ? " stands" : " is") + where(after_cp);
  };
  if (!check.has_pnum && !check.has_pno) {
    return one("PNUM", check.pnum_after_cp) + " and " + one("PNO", check.pno_after_cp);
  }
  return !check.has_pnum ? one("PNUM", check.pnum_after_cp) : one("PNO", check.pno_after_cp);
}

}  // namespace

std::string FaultReason(const Hj212Packet& p) {
  const std::string declared = Declared(p);
  switch (p.fault) {
    case Hj212PacketFault::kNone:
      break;
    case Hj212PacketFault::kBadLengthDigits:
      return "length field " + Quoted(p.found) + " is not four decimal digits";
    case Hj212PacketFault::kLengthMismatch:
      return "declared length " + declared + ", found " + std::to_string(p.found_length) + "; " +
             CheckOfFound(p);
    case Hj212PacketFault::kCheckMismatch:
      return "check value " + Received(p) + ", computed " + hj212::CheckValueText(p.computed_check);
    case Hj212PacketFault::kBadCheckDigits:
      return "check value " + Quoted(p.found) + " is not four hex digits";
    case Hj212PacketFault::kBadLineEnd:
      if (p.found_check != p.computed_check) {
        return "check value " + Received(p) + ", computed " +
               hj212::CheckValueText(p.computed_check) + ", and not followed by CR LF (found " +
               Quoted(p.found) + ")";
      }
      return "check value not followed by CR LF (found " + Quoted(p.found) + ")";
    case Hj212PacketFault::kNoPacketEnd:
      return "no check value and CR LF after the declared length " + declared + " (found " +
             Quoted(p.found) + ")";
    case Hj212PacketFault::kCutShort:
      return "cut short: the next packet starts after " + Of(p);
    case Hj212PacketFault::kCutAtLineEnd:
      return "cut short: the line ends after " + Of(p);
    case Hj212PacketFault::kTruncated:
      if (p.found_length < p.declared_length) return "truncated at end of input after " + Of(p);
      return TruncatedAfterData(p);
    case Hj212PacketFault::kTruncatedHeader:
      return "truncated at end of input in the length field";
  }
  return "verifies";
}

std::string LineEndReason(const Hj212Packet& p) {
  return EndsInBareLf(p) ? "the line ends in LF without CR" : "";
}

std::string OverLimitReason(std::size_t length) {
  return "data segment of " + std::to_string(length) + " bytes is over the limit of " +
         std::to_string(kHj212SegmentLimit);
}

std::string TooLongToFrameReason(std::size_t length) {
  return "line of " + std::to_string(length) +
         " bytes is too long to frame (the length field holds at most " +
         std::to_string(kHj212MaxDeclarableLength) + ")";
}

std::string SplitReason(const Hj212SplitCheck& check) {
  std::string flag;
  for (const char c : check.flag) AppendEscaped(flag, c);
  const std::string numbers = check.has_pnum && check.has_pno ? "PNUM and PNO"
                              : check.has_pnum                ? "PNUM"
                                                              : "PNO";
  switch (check.fault) {
    case Hj212SplitFault::kNone:
      break;
    case Hj212SplitFault::kNumbersMissing:
      return "Flag " + flag + " says the packet is split, but " + WhereNumbersAre(check);
    case Hj212SplitFault::kNumbersUnexpected:
      return numbers + (check.has_pnum && check.has_pno ? " are" : " is") + " there, but " +
             (check.flag.empty() ? "no Flag says" : "Flag " + flag + " does not say") +
             " the packet is split";
  }
  return "";
}

}  // namespace hj212::report
