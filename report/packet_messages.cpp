#include "hj212/report/packet_messages.h"

#include <algorithm>

#include "hj212/explanation.h"
#include "hj212/report/quoted.h"
#include "hj212/crc16_bulk.h"
#include "hj212/hex_digits.h"
#include "hj212/translation.h"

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
  if (!hex) return Hj212Text("truncated at end of input in the check value or CR LF");
  unsigned value = 0;
  for (const char c : digits) {
    value = value << 4 | static_cast<unsigned>(hj212::HexDigitValue(static_cast<std::uint8_t>(c)));
  }
  const std::uint16_t computed =
      Hj212Crc16Bulk(reinterpret_cast<const std::uint8_t*>(segment.data()), segment.size());
  if (value == computed) {
    return Hj212Format("truncated at end of input after check value {1}, which matches", {digits});
  }
  return Hj212Format("truncated at end of input after check value {1}, computed {2}",
                     {digits, hj212::CheckValueText(computed)});
}

std::string Of(const Hj212Packet& p) {
  return Hj212Format("{1} of the {2} declared bytes",
                     {std::to_string(p.found_length), Declared(p)});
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
    const std::string found = std::to_string(p.found_length);
    if (EndsInBareLf(p)) return Hj212Format("the check value matches the {1} bytes found", {found});
    return Hj212Format("the check value matches the {1} bytes found: only the length is wrong",
                       {found});
  }
  return Hj212Format("the check value does not match either (computed {1})",
                     {hj212::CheckValueText(p.computed_check)});
}

// Of the packet numbers that are not before the CP area, where they are: "PNUM and PNO are
// missing", "PNO stands after the CP area", "PNUM is missing and PNO stands after the CP area".
std::string WhereNumbersAre(const Hj212SplitCheck& check) {
  if (!check.has_pnum && !check.has_pno && check.pnum_after_cp == check.pno_after_cp) {
    return Hj212Text(check.pnum_after_cp ? Hj212TextLater("PNUM and PNO stand after the CP area")
                                         : Hj212TextLater("PNUM and PNO are missing"));
  }
  const auto one = [](const char* name, bool after_cp) {
    if (after_cp) return Hj212Format("{1} stands after the CP area", {name});
    return Hj212Format("{1} is missing", {name});
  };
  if (!check.has_pnum && !check.has_pno) {
    return Hj212Format("{1} and {2}",
                       {one("PNUM", check.pnum_after_cp), one("PNO", check.pno_after_cp)});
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
      return Hj212Format("length field {1} is not four decimal digits", {Quoted(p.found)});
    case Hj212PacketFault::kLengthMismatch:
      return Hj212Format("declared length {1}, found {2}; {3}",
                         {declared, std::to_string(p.found_length), CheckOfFound(p)});
    case Hj212PacketFault::kCheckMismatch:
      return Hj212Format("check value {1}, computed {2}",
                         {Received(p), hj212::CheckValueText(p.computed_check)});
    case Hj212PacketFault::kBadCheckDigits:
      return Hj212Format("check value {1} is not four hex digits", {Quoted(p.found)});
    case Hj212PacketFault::kBadLineEnd:
      if (p.found_check != p.computed_check) {
        return Hj212Format("check value {1}, computed {2}, and not followed by CR LF (found {3})",
                           {Received(p), hj212::CheckValueText(p.computed_check), Quoted(p.found)});
      }
      return Hj212Format("check value not followed by CR LF (found {1})", {Quoted(p.found)});
    case Hj212PacketFault::kNoPacketEnd:
      return Hj212Format("no check value and CR LF after the declared length {1} (found {2})",
                         {declared, Quoted(p.found)});
    case Hj212PacketFault::kCutShort:
      return Hj212Format("cut short: the next packet starts after {1}", {Of(p)});
    case Hj212PacketFault::kCutAtLineEnd:
      return Hj212Format("cut short: the line ends after {1}", {Of(p)});
    case Hj212PacketFault::kTruncated:
      if (p.found_length < p.declared_length) {
        return Hj212Format("truncated at end of input after {1}", {Of(p)});
      }
      return TruncatedAfterData(p);
    case Hj212PacketFault::kTruncatedHeader:
      return Hj212Text("truncated at end of input in the length field");
  }
  return Hj212Text("verifies");
}

std::string LineEndReason(const Hj212Packet& p) {
  return EndsInBareLf(p) ? Hj212Text("the line ends in LF without CR") : "";
}

std::string OverLimitReason(std::size_t length) {
  return Hj212Format("data segment of {1} bytes is over the limit of {2}",
                     {std::to_string(length), std::to_string(kHj212SegmentLimit)});
}

std::string TooLongToFrameReason(std::size_t length) {
  return Hj212Format("line of {1} bytes is too long to frame (the length field holds at most {2})",
                     {std::to_string(length), std::to_string(kHj212MaxDeclarableLength)});
}

std::string SplitReason(const Hj212SplitCheck& check) {
  std::string flag;
  for (const char c : check.flag) AppendEscaped(flag, c);
  const bool both = check.has_pnum && check.has_pno;
  const std::string numbers = both ? Hj212Text("PNUM and PNO") : check.has_pnum ? "PNUM" : "PNO";
  switch (check.fault) {
    case Hj212SplitFault::kNone:
      break;
    case Hj212SplitFault::kNumbersMissing:
      return Hj212Format("Flag {1} says the packet is split, but {2}",
                         {flag, WhereNumbersAre(check)});
    case Hj212SplitFault::kNumbersUnexpected:
      if (check.flag.empty()) {
        return Hj212Format(
            both ? Hj212TextLater("{1} are there, but no Flag says the packet is split")
                 : Hj212TextLater("{1} is there, but no Flag says the packet is split"),
            {numbers});
      }
      return Hj212Format(
          both ? Hj212TextLater("{1} are there, but Flag {2} does not say the packet is split")
               : Hj212TextLater("{1} is there, but Flag {2} does not say the packet is split"),
          {numbers, flag});
  }
  return "";
}

}  // namespace hj212::report
