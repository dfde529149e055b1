#include "hj212/explanation.h"

#include <algorithm>
#include <iterator>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "detail/crc16_modbus.h"
#include "hj212/hex_digits.h"
#include "detail/packet_layout.h"
#include "hj212/translation.h"
#include "hj212/utf8.h"
#include "hj212/crc16_bulk.h"

namespace {

using hj212::detail::kHeaderSize;

// What a rule may look at: the packet, and its parts as the bytes show them.
struct Evidence {
  const Hj212Packet& packet;
  Hj212TextConverter* converter;
  std::string_view header;   // "##" and the four digits
  std::string_view segment;  // Hj212DataSegment
  std::string_view after;    // what was read after the data segment
};

using Said = std::optional<std::string>;

// The check value of the pieces joined.
std::uint16_t ValueOf(std::initializer_list<std::string_view> pieces) {
  Hj212Crc16Stream stream;
  for (std::string_view piece : pieces) {
    stream.Update(reinterpret_cast<const std::uint8_t*>(piece.data()), piece.size());
  }
  return stream.Value();
}

// `digits` (four or three) as a number, or -1 if one of them is not a hex digit.
long HexValue(std::string_view digits) {
  long value = 0;
  for (const char c : digits) {
    const int digit = hj212::HexDigitValue(static_cast<std::uint8_t>(c));
    if (digit < 0) return -1;
    value = value << 4 | digit;
  }
  return value;
}

std::string Digits(std::uint16_t value) {
  const auto digits = hj212::CheckValueDigits(value);
  return {digits.begin(), digits.end()};
}

bool HasNonAscii(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return (c & 0x80) != 0; });
}

// The segment in the other encoding, when the converter has one for it and it differs.
std::optional<std::string> Converted(const Evidence& e, bool to_gbk) {
  std::string out;
  if (e.converter == nullptr || !HasNonAscii(e.segment)) return std::nullopt;
  if (to_gbk && hj212::Utf8CharacterCount(e.segment) == 0) return std::nullopt;
  const bool ok =
      to_gbk ? e.converter->Utf8ToGbk(e.segment, out) : e.converter->GbkToUtf8(e.segment, out);
  if (!ok || out == e.segment) return std::nullopt;
  return out;
}

// "D is WHAT" when `value` is the check value D that the packet carries.
Said IfDeclaredValue(const Evidence& e, std::uint16_t value, const char* what) {
  if (e.packet.found_check == e.packet.computed_check) return std::nullopt;  // only the line end
  if (value != e.packet.found_check) return std::nullopt;
  return Hj212Format("{1} is {2}", {Hj212CheckDigits(e.packet), what});
}

// "L is WHAT" when `length` is the length L that the packet declares.
Said IfDeclaredLength(const Evidence& e, std::size_t length, const char* what) {
  if (length != e.packet.declared_length) return std::nullopt;
  return Hj212Format("{1} is {2}", {std::to_string(length), what});
}

// The check value of the wrong routine or of other bytes.

Said Modbus(const Evidence& e) {
  return IfDeclaredValue(e, hj212::detail::Crc16Modbus(e.segment),
                         Hj212Text("the CRC-16/MODBUS of the data segment"));
}

Said HashedAsGbk(const Evidence& e) {
  const auto gbk = Converted(e, true);
  if (!gbk) return std::nullopt;
  return IfDeclaredValue(
      e, ValueOf({*gbk}),
      Hj212Text("the value of the data segment encoded as GBK (it was sent as UTF-8)"));
}

Said HashedAsUtf8(const Evidence& e) {
  const auto utf8 = Converted(e, false);
  if (!utf8) return std::nullopt;
  return IfDeclaredValue(
      e, ValueOf({*utf8}),
      Hj212Text("the value of the data segment encoded as UTF-8 (it was sent as GBK)"));
}

Said WithHeader(const Evidence& e) {
  return IfDeclaredValue(e, ValueOf({e.header, e.segment}),
                         Hj212Text("the value of the header and the data segment"));
}

Said WithLineEnd(const Evidence& e) {
  return IfDeclaredValue(e, ValueOf({e.segment, "\r\n"}),
                         Hj212Text("the value of the data segment and CR LF"));
}

Said WholePacket(const Evidence& e) {
  return IfDeclaredValue(
      e, ValueOf({e.header, e.segment, "\r\n"}),
      Hj212Text("the value of the whole packet: header, data segment and CR LF"));
}

// The length counted in other units.

Said LengthInCharacters(const Evidence& e) {
  if (!HasNonAscii(e.segment)) return std::nullopt;
  std::size_t characters = hj212::Utf8CharacterCount(e.segment);
  std::string utf8;
  if (characters == 0 && e.converter != nullptr && e.converter->GbkToUtf8(e.segment, utf8)) {
    characters = hj212::Utf8CharacterCount(utf8);
  }
  if (characters == 0) return std::nullopt;
  return IfDeclaredLength(e, characters,
                          Hj212Text("the number of characters; the length counts bytes"));
}

Said LengthInGbk(const Evidence& e) {
  const auto gbk = Converted(e, true);
  if (!gbk) return std::nullopt;
  return IfDeclaredLength(
      e, gbk->size(),
      Hj212Text("the length of the data segment encoded as GBK (it was sent as UTF-8)"));
}

// Both the length and the check value are those of the other encoding: nothing but the
// encoding is wrong, so the facts of a mismatch would mislead.
Said EncodedAs(const Evidence& e, bool to_gbk, const char* pattern) {
  const auto converted = Converted(e, to_gbk);
  if (!converted || converted->size() != e.packet.declared_length ||
      ValueOf({*converted}) != e.packet.found_check) {
    return std::nullopt;
  }
  return Hj212Format(pattern, {std::to_string(e.packet.declared_length), Hj212CheckDigits(e.packet),
                               std::to_string(e.segment.size())});
}

Said EncodedAsGbk(const Evidence& e) {
  return EncodedAs(e, true,
                   Hj212TextLater("declared length {1} and check value {2} are those of the "
                                  "data segment encoded as GBK (it was sent as UTF-8, {3} bytes)"));
}

Said EncodedAsUtf8(const Evidence& e) {
  return EncodedAs(e, false,
                   Hj212TextLater("declared length {1} and check value {2} are those of the "
                                  "data segment encoded as UTF-8 (it was sent as GBK, {3} bytes)"));
}

Said LengthInUtf8(const Evidence& e) {
  const auto utf8 = Converted(e, false);
  if (!utf8) return std::nullopt;
  return IfDeclaredLength(
      e, utf8->size(),
      Hj212Text("the length of the data segment encoded as UTF-8 (it was sent as GBK)"));
}

// The check value written in other ways.

// Three hex digits where four belong, then CR LF, a bare LF or the end of the input.
Said ThreeDigits(const Evidence& e) {
  const std::string_view digits = e.after.substr(0, 3);
  const std::string_view then = e.after.substr(std::min<std::size_t>(3, e.after.size()));
  const bool line_end =
      then.empty() || then == "\r" || then.substr(0, 2) == "\r\n" || then.front() == '\n';
  if (digits.size() != 3 || !line_end || HexValue(digits) < 0) return std::nullopt;
  const std::uint16_t computed = ValueOf({e.segment});
  if (HexValue(digits) != computed) return std::nullopt;
  return Hj212Format("check value \"{1}\" has three hex digits: {2} is computed",
                     {digits, Digits(computed)});
}

Said LineEndsInLf(const Evidence& e) {
  if (e.after.size() < 5 || e.after[4] != '\n') return std::nullopt;
  if (HexValue(e.after.substr(0, 4)) != ValueOf({e.segment})) return std::nullopt;
  return std::string(Hj212Text("the check value matches: only the CR is missing"));
}

// Characters that a page, a chat or an editor puts into a packet on its way, by kind.
struct Inserted {
  const char* one;
  const char* many;
  std::string_view characters;

  bool is(char c) const { return characters.find(c) != std::string_view::npos; }
  // How many bytes of `text` are of this kind.
  std::size_t CountIn(std::string_view text) const {
    std::size_t count = 0;
    for (const char c : characters) {
      count += static_cast<std::size_t>(std::count(text.begin(), text.end(), c));
    }
    return count;
  }
};
constexpr Inserted kInserted[] = {
    {Hj212TextLater("line break"), Hj212TextLater("line breaks"), "\r\n"},
    {Hj212TextLater("space"), Hj212TextLater("spaces"), " "},
    // Markdown's emphasis
    {Hj212TextLater("asterisk"), Hj212TextLater("asterisks"), "*"},
};

// Whether `c` is a character of one of the kinds in `kinds` (a bit for each of kInserted).
bool IsInserted(char c, unsigned kinds) {
  for (std::size_t k = 0; k < std::size(kInserted); ++k) {
    if ((kinds >> k & 1u) != 0 && kInserted[k].is(c)) return true;
  }
  return false;
}

std::string Without(std::string_view segment, unsigned kinds) {
  std::string kept;
  for (const char c : segment) {
    if (!IsInserted(c, kinds)) kept += c;
  }
  return kept;
}

// "the line break after byte 78" or "the 3 spaces, the first after byte 12": where the first
// of a kind stands among the bytes that stay once the characters of `kinds` are gone. CR LF is
// one line break.
std::string Where(std::string_view segment, const Inserted& kind, unsigned kinds) {
  std::size_t count = 0, first = 0, kept = 0;
  for (std::size_t i = 0; i < segment.size(); ++i) {
    if (!IsInserted(segment[i], kinds)) ++kept;
    if (!kind.is(segment[i])) continue;
    if (count == 0) first = kept;
    if (!(segment[i] == '\n' && i > 0 && segment[i - 1] == '\r')) ++count;
  }
  if (count == 1) {
    return Hj212Format("the {1} after byte {2}", {Hj212Text(kind.one), std::to_string(first)});
  }
  return Hj212Format("the {1} {2}, the first after byte {3}",
                     {std::to_string(count), Hj212Text(kind.many), std::to_string(first)});
}

// Removing the inserted characters of some kinds gives back both the declared length and the
// check value. The fewest kinds that do are named; nothing is said when none do.
//
// The kinds share no character, so the bytes that a choice of kinds removes are the sum of each
// kind's count: one pass counts them, and only a choice that gives back the declared length is
// copied and checked. A copy for every choice was two fifths of the work of the thread that
// reports in hj212crc --check, on a log with a damaged packet in a thousand and a warning every
// hundred lines (bench/check_log_speed.sh).
Said InsertedCharacters(const Evidence& e) {
  static constexpr unsigned kFewestFirst[] = {1, 2, 4, 3, 5, 6, 7};  // bits of kInserted
  static_assert(std::size(kInserted) == 3);
  std::size_t counts[std::size(kInserted)];
  for (std::size_t k = 0; k < std::size(kInserted); ++k) {
    counts[k] = kInserted[k].CountIn(e.segment);
  }
  for (const unsigned kinds : kFewestFirst) {
    std::size_t removed_bytes = 0;
    for (std::size_t k = 0; k < std::size(kInserted); ++k) {
      if ((kinds >> k & 1u) != 0) removed_bytes += counts[k];
    }
    if (e.segment.size() - removed_bytes != e.packet.declared_length) continue;
    const std::string kept = Without(e.segment, kinds);
    if (ValueOf({kept}) != e.packet.found_check) continue;
    std::string removed;
    for (std::size_t k = 0; k < std::size(kInserted); ++k) {
      if ((kinds >> k & 1u) == 0) continue;
      if (!removed.empty()) removed += Hj212Text(" and ");
      removed += Where(e.segment, kInserted[k], kinds);
    }
    return Hj212Format("without {1}, length and check value match", {removed});
  }
  return std::nullopt;
}

// A packet copied from source code: "\r\n" as four characters where CR LF belongs.
Said EscapedLineEnd(const Evidence& e) {
  if (e.after.substr(4, 4) != "\\r\\n") return std::nullopt;
  return std::string(
      Hj212Text("the line ends in the four characters \\r\\n, as source code writes CR LF"));
}

using Faults = unsigned;

constexpr Faults Of(Hj212PacketFault fault) { return 1u << static_cast<unsigned>(fault); }

// A wrong check value, followed by CR LF or by a damaged line end.
constexpr Faults kCheck = Of(Hj212PacketFault::kCheckMismatch) | Of(Hj212PacketFault::kBadLineEnd);
constexpr Faults kLength = Of(Hj212PacketFault::kLengthMismatch);

// One mistake: the faults it can explain, and what it tries and says.
struct Rule {
  const char* name;
  Faults faults;
  Said (*explain)(const Evidence&);
  bool replaces_facts = false;  // as Hj212Explanation has it
};

// In the order they are tried. CRC-16/MODBUS comes first: it has 65,536 values, so a match is
// near proof, where a rule that uses this check holds by chance once in 256 times.
constexpr Rule kRules[] = {
    {"modbus", kCheck, Modbus},
    {"gbk-hashed", kCheck, HashedAsGbk},
    {"utf8-hashed", kCheck, HashedAsUtf8},
    {"with-header", kCheck, WithHeader},
    {"with-line-end", kCheck, WithLineEnd},
    {"whole-packet", kCheck, WholePacket},
    {"inserted-characters", kLength, InsertedCharacters},
    {"length-in-characters", kLength, LengthInCharacters},
    {"encoded-as-gbk", kLength, EncodedAsGbk, true},
    {"encoded-as-utf8", kLength, EncodedAsUtf8, true},
    {"length-in-gbk", kLength, LengthInGbk},
    {"length-in-utf8", kLength, LengthInUtf8},
    {"three-digits", Of(Hj212PacketFault::kNoPacketEnd) | Of(Hj212PacketFault::kTruncated),
     ThreeDigits, true},
    {"escaped-line-end", Of(Hj212PacketFault::kBadLineEnd), EscapedLineEnd},
    {"lf-line-end", Of(Hj212PacketFault::kBadLineEnd), LineEndsInLf},
};

}  // namespace

std::optional<Hj212Explanation> Hj212Explain(const Hj212Packet& packet,
                                             Hj212TextConverter* converter) {
  const std::string_view segment = Hj212DataSegment(packet);
  if (packet.fault == Hj212PacketFault::kNone || packet.bytes.size() < kHeaderSize) return {};
  const Evidence evidence{packet, converter, packet.bytes.substr(0, kHeaderSize), segment,
                          packet.bytes.substr(kHeaderSize + segment.size())};
  for (const Rule& rule : kRules) {
    if ((rule.faults & Of(packet.fault)) == 0) continue;
    if (Said text = rule.explain(evidence)) {
      return Hj212Explanation{rule.name, std::move(*text), rule.replaces_facts};
    }
  }
  return {};
}
