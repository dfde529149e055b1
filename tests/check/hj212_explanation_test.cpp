// The explanations of a failed packet: one packet for each usual mistake, all made from the same
// data segment, each explained by its own rule and no other; packets that no rule explains keep
// their plain reason; and CRC-16/MODBUS against its known value.
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "detail/crc16_modbus.h"
#include "hj212/crc16.h"
#include "hj212/explanation.h"
#include "hj212/packet.h"
#include "hj212/packet_scanner.h"

namespace {

// GBK for the few characters of the test segment: enough to stand for the platform's converter.
class FewCharacters : public Hj212TextConverter {
 public:
  bool Utf8ToGbk(std::string_view text, std::string& out) override { return Map(text, out, 0); }
  bool GbkToUtf8(std::string_view text, std::string& out) override { return Map(text, out, 1); }

 private:
  static bool Map(std::string_view text, std::string& out, int from) {
    static const std::pair<std::string, std::string> kTable[] = {
        {"\xE6\xA0\xA1", "\xD0\xA3"},  // 校
        {"\xE9\xAA\x8C", "\xD1\xE9"},  // 验
        {"\xE5\xA4\x87", "\xB1\xB8"},  // 备
        {"\xE6\xB3\xA8", "\xD7\xA2"},  // 注
    };
    out.clear();
    for (std::size_t i = 0; i < text.size();) {
      if (static_cast<unsigned char>(text[i]) < 0x80) {
        out += text[i++];
        continue;
      }
      bool mapped = false;
      for (const auto& [utf8, gbk] : kTable) {
        const std::string& in = from == 0 ? utf8 : gbk;
        if (text.substr(i, in.size()) == in) {
          out += from == 0 ? gbk : utf8;
          i += in.size();
          mapped = true;
          break;
        }
      }
      if (!mapped) return false;
    }
    return true;
  }
};

// Its value, 06C0, has a leading zero for the case of the dropped one.
const std::string kSegment =
    "QN=20240501100000007;ST=22;CN=2011;PW=123456;MN=88888880000001;Flag=5;"
    "CP=&&DataTime=20240501100000;a21026-Rtd=13.1,a21026-Flag=N;"
    "\xE5\xA4\x87\xE6\xB3\xA8=\xE6\xA0\xA1\xE9\xAA\x8C&&";  // 备注=校验
const std::string kGbkSegment =
    "QN=20240501100000007;ST=22;CN=2011;PW=123456;MN=88888880000001;Flag=5;"
    "CP=&&DataTime=20240501100000;a21026-Rtd=13.1,a21026-Flag=N;\xB1\xB8\xD7\xA2=\xD0\xA3\xD1\xE9&"
    "&";

std::uint16_t ValueOf(const std::string& bytes) {
  return Hj212Crc16(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                    static_cast<std::uint32_t>(bytes.size()));
}

std::string Hex(std::uint16_t value, const char* format = "%04X") {
  char digits[8];
  std::snprintf(digits, sizeof digits, format, value);
  return digits;
}

std::string Length(std::size_t length) {
  char digits[8];
  std::snprintf(digits, sizeof digits, "%04zu", length);
  return digits;
}

// A packet around `segment` with the length and check value given as text.
std::string Packet(const std::string& segment, const std::string& length, const std::string& check,
                   const std::string& end = "\r\n") {
  return "##" + length + segment + check + end;
}

// `segment` with each text put in after the byte given (counting the segment's own bytes).
std::string Inserted(const std::string& segment,
                     std::initializer_list<std::pair<std::size_t, const char*>> insertions) {
  std::string out;
  std::size_t from = 0;
  for (const auto& [after, text] : insertions) {
    out += segment.substr(from, after - from) + text;
    from = after;
  }
  return out + segment.substr(from);
}

std::string Removed(const std::string& segment, const std::string& field) {
  return segment.substr(0, segment.find(field)) +
         segment.substr(segment.find(field) + field.size());
}

std::string Header(const std::string& segment) { return "##" + Length(segment.size()); }

// Scans `input` and explains each packet that failed; "-" for one that no rule explains.
class Explainer : public Hj212PacketSink {
 public:
  void OnPacket(const Hj212Packet& packet) override {
    if (packet.fault == Hj212PacketFault::kNone) return;
    FewCharacters converter;
    const auto explanation = Hj212Explain(packet, &converter);
    results.push_back(explanation ? std::string(explanation->rule) + ": " + explanation->text
                                  : "-");
  }
  void OnTextOutside(const Hj212Place&) override {}

  std::vector<std::string> results;
};

std::vector<std::string> Explain(const std::string& input) {
  Explainer explainer;
  Hj212PacketScanner scanner(explainer);
  scanner.Feed(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
  scanner.Finish();
  return explainer.results;
}

TEST(Crc16Modbus, GivesItsKnownValues) {
  EXPECT_EQ(hj212::detail::Crc16Modbus("123456789"), 0x4B37);
  EXPECT_EQ(hj212::detail::Crc16Modbus(""), 0xFFFF);  // no guard for empty input, no final XOR
  EXPECT_NE(hj212::detail::Crc16Modbus(kSegment), ValueOf(kSegment));
}

TEST(Explanation, NamesTheMistakeThatReproducesTheDeclaredValue) {
  const std::string length = Length(kSegment.size());
  const std::string utf8_characters = Length(kSegment.size() - 8);  // four characters of three
  const std::uint16_t computed = ValueOf(kSegment);
  ASSERT_EQ(computed, 0x06C0);
  const struct {
    const char* mistake;
    std::string packet;
    std::string explained;
  } cases[] = {
      {"hashed as GBK, sent as UTF-8", Packet(kSegment, length, Hex(ValueOf(kGbkSegment))),
       "gbk-hashed: " + Hex(ValueOf(kGbkSegment)) +
           " is the value of the data segment encoded as GBK (it was sent as UTF-8)"},
      {"hashed as UTF-8, sent as GBK",
       Packet(kGbkSegment, Length(kGbkSegment.size()), Hex(computed)),
       "utf8-hashed: " + Hex(computed) +
           " is the value of the data segment encoded as UTF-8 (it was sent as GBK)"},
      {"CRC-16/MODBUS", Packet(kSegment, length, Hex(hj212::detail::Crc16Modbus(kSegment))),
       "modbus: " + Hex(hj212::detail::Crc16Modbus(kSegment)) +
           " is the CRC-16/MODBUS of the data segment"},
      {"header hashed too", Packet(kSegment, length, Hex(ValueOf(Header(kSegment) + kSegment))),
       "with-header: " + Hex(ValueOf(Header(kSegment) + kSegment)) +
           " is the value of the header and the data segment"},
      {"CR LF hashed too", Packet(kSegment, length, Hex(ValueOf(kSegment + "\r\n"))),
       "with-line-end: " + Hex(ValueOf(kSegment + "\r\n")) +
           " is the value of the data segment and CR LF"},
      {"whole packet hashed",
       Packet(kSegment, length, Hex(ValueOf(Header(kSegment) + kSegment + "\r\n"))),
       "whole-packet: " + Hex(ValueOf(Header(kSegment) + kSegment + "\r\n")) +
           " is the value of the whole packet: header, data segment and CR LF"},
      {"length in characters", Packet(kSegment, utf8_characters, Hex(computed)),
       "length-in-characters: " + std::to_string(kSegment.size() - 8) +
           " is the number of characters; the length counts bytes"},
      {"length in GBK bytes", Packet(kSegment, Length(kGbkSegment.size()), Hex(computed)),
       "length-in-gbk: " + std::to_string(kGbkSegment.size()) +
           " is the length of the data segment encoded as GBK (it was sent as UTF-8)"},
      {"length in UTF-8 bytes", Packet(kGbkSegment, length, Hex(ValueOf(kGbkSegment))),
       "length-in-utf8: " + std::to_string(kSegment.size()) +
           " is the length of the data segment encoded as UTF-8 (it was sent as GBK)"},
      {"leading zero dropped", Packet(kSegment, length, Hex(computed, "%03X")),
       "three-digits: check value \"" + Hex(computed, "%03X") +
           "\" has three hex digits: " + Hex(computed) + " is computed"},
      {"LF without CR", Packet(kSegment, length, Hex(computed), "\n"),
       "lf-line-end: the check value matches: only the CR is missing"},
      {"escapes typed as text", Packet(kSegment, length, Hex(computed), "\\r\\n\n"),
       "escaped-line-end: the line ends in the four characters \\r\\n, as source code writes CR "
       "LF"},
      {"a line break inserted", Packet(Inserted(kSegment, {{40, "\r\n"}}), length, Hex(computed)),
       "inserted-characters: without the line break after byte 40, length and check value match"},
      {"spaces after ';' and '='",
       Packet(Inserted(kSegment, {{21, " "}, {27, " "}, {30, " "}}), length, Hex(computed)),
       "inserted-characters: without the 3 spaces, the first after byte 21, length and check "
       "value match"},
      {"Markdown emphasis",
       Packet(Inserted(kSegment, {{63, "**"}, {69, "**"}}), length, Hex(computed)),
       "inserted-characters: without the 4 asterisks, the first after byte 63, length and check "
       "value match"},
      {"a line break and spaces inserted",
       Packet(Inserted(kSegment, {{21, " "}, {40, "\r\n"}, {45, " "}}), length, Hex(computed)),
       "inserted-characters: without the line break after byte 40 and the 2 spaces, the first "
       "after byte 21, length and check value match"},
      {"a field removed, the check value recomputed",
       Packet(Removed(kSegment, "ST=22;"), length, Hex(ValueOf(Removed(kSegment, "ST=22;")))), "-"},
      {"a field removed, length and check value left",
       Packet(Removed(kSegment, "ST=22;"), length, Hex(computed)), "-"},
      {"a byte changed on the way", Packet(kSegment, length, Hex(computed ^ 0x0100)), "-"},
  };
  for (const auto& c : cases) {
    // Another packet after each, as in a log: the mistake must not depend on being last.
    EXPECT_EQ(Explain(c.packet + Packet("abc", "0003", "D701")),
              std::vector<std::string>{c.explained})
        << c.mistake;
  }
}

// CRC-16/MODBUS as the home-made routines that senders use describe it ("CRC16, init 0xFFFF,
// poly 0xA001"), written here from that description, bit by bit.
std::uint16_t ModbusByItsDescription(const std::string& bytes) {
  std::uint16_t crc = 0xFFFF;
  for (const unsigned char byte : bytes) {
    crc ^= byte;
    for (int bit = 0; bit < 8; ++bit) {
      crc = (crc & 1u) != 0 ? static_cast<std::uint16_t>(crc >> 1 ^ 0xA001) : crc >> 1;
    }
  }
  return crc;
}

// Packets whose check value is the CRC-16/MODBUS of their data segment: a minute's data, a
// request of the platform's, the standard's own example, and a value written in lower case.
TEST(Explanation, NamesCrc16ModbusInPacketsOfEachKind) {
  const std::string segments[] = {
      kSegment,
      "QN=20240501100000123;ST=22;CN=2011;PW=123456;MN=A01;Flag=5;CP=&&DataTime=20240501100000;"
      "a21026-Rtd=12.3,a21026-Flag=N;a21004-Rtd=40.5,a21004-Flag=N&&",
      "QN=20240501100000456;ST=91;CN=1072;PW=123456;MN=A01;Flag=5;CP=&&NewPW=654321&&",
      "QN=20160801085857223;ST=32;CN=1062;PW=100000;MN=010000A8900016F000169DC0;Flag=5;"
      "CP=&&RtdInterval=30&&",
  };
  for (const std::string& segment : segments) {
    for (const char* format : {"%04X", "%04x"}) {
      const std::string modbus = Hex(ModbusByItsDescription(segment), format);
      EXPECT_EQ(Explain(Packet(segment, Length(segment.size()), modbus)),
                std::vector<std::string>{"modbus: " + modbus +
                                         " is the CRC-16/MODBUS of the data segment"})
          << segment;
    }
  }
}

// At the end of the input the three digits are all there is, and a lower-case value is quoted as
// it was received.
TEST(Explanation, ReadsTheValueAsItWasReceived) {
  const std::string length = Length(kSegment.size());
  const std::string three = Hex(ValueOf(kSegment), "%03x");
  EXPECT_EQ(Explain(Packet(kSegment, length, three, "")),
            std::vector<std::string>{"three-digits: check value \"" + three +
                                     "\" has three hex digits: " + Hex(ValueOf(kSegment)) +
                                     " is computed"});
  const std::string modbus = Hex(hj212::detail::Crc16Modbus(kSegment), "%04x");
  EXPECT_EQ(
      Explain(Packet(kSegment, length, modbus)),
      std::vector<std::string>{"modbus: " + modbus + " is the CRC-16/MODBUS of the data segment"});
}

// Without a converter the encoding rules are not tried, and an ASCII segment never gets one:
// its bytes are the same in both encodings.
TEST(Explanation, TriesEncodingsOnlyWithAConverterAndForTextBeyondAscii) {
  Hj212Packet packet;
  const std::string input = Packet(kSegment, Length(kSegment.size()), Hex(ValueOf(kGbkSegment)));
  packet.fault = Hj212PacketFault::kCheckMismatch;
  packet.declared_length = static_cast<std::uint32_t>(kSegment.size());
  packet.found_check = ValueOf(kGbkSegment);
  packet.found = std::string_view(input).substr(6 + kSegment.size(), 4);
  packet.bytes = input;
  EXPECT_FALSE(Hj212Explain(packet, nullptr));
  FewCharacters converter;
  ASSERT_TRUE(Hj212Explain(packet, &converter));

  const std::string ascii = "QN=20240501100000123;ST=22;CP=&&a21026-Rtd=12.3&&";
  EXPECT_EQ(Explain(Packet(ascii, Length(ascii.size()), Hex(ValueOf(ascii) ^ 0x0001))),
            std::vector<std::string>{"-"});
}

TEST(DataSegment, IsWhatTheBytesShowForEachFault) {
  Hj212Packet packet;
  packet.bytes = "##0005abcD701\r\n";
  packet.declared_length = 5;
  packet.found_length = 3;
  packet.fault = Hj212PacketFault::kLengthMismatch;
  EXPECT_EQ(Hj212DataSegment(packet), "abc");
  packet.fault = Hj212PacketFault::kCheckMismatch;
  EXPECT_EQ(Hj212DataSegment(packet), "abcD7");
  packet.fault = Hj212PacketFault::kBadLengthDigits;
  EXPECT_EQ(Hj212DataSegment(packet), "");
  packet.bytes = "##0010abc";
  packet.fault = Hj212PacketFault::kTruncated;
  EXPECT_EQ(Hj212DataSegment(packet), "abc");
}

}  // namespace
