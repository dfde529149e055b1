#include "hj212/report/packet_messages.h"

#include "hj212/explanation.h"
#include "hj212/report/quoted.h"
#include "hj212/hex_digits.h"

namespace hj212::report {

namespace {

std::string Of(const Hj212Packet& p) {
  return std::to_string(p.found_length) + " of the " + std::to_string(p.declared_length) +
         " declared bytes";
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
    return "the check value matches the " + std::to_string(p.found_length) +
           " bytes found: only the length is wrong";
  }
  return "the check value does not match either (computed " +
         hj212::CheckValueText(p.computed_check) + ")";
}

}  // namespace

std::string FaultReason(const Hj212Packet& p) {
  const std::string declared = std::to_string(p.declared_length);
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
      return "truncated at end of input in the check value or CR LF";
    case Hj212PacketFault::kTruncatedHeader:
      return "truncated at end of input in the length field";
  }
  return "verifies";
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
    case Hj212SplitFault::kNumbersMissing: {
      const std::string missing = !check.has_pnum && !check.has_pno ? "PNUM and PNO are"
                                  : !check.has_pnum                 ? "PNUM is"
                                                                    : "PNO is";
      return "Flag " + flag + " says the packet is split, but " + missing + " missing";
    }
    case Hj212SplitFault::kNumbersUnexpected:
      return numbers + (check.has_pnum && check.has_pno ? " are" : " is") + " there, but " +
             (check.flag.empty() ? "no Flag says" : "Flag " + flag + " does not say") +
             " the packet is split";
  }
  return "";
}

}  // namespace hj212::report
