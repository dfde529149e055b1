// Framing data segments, and the packet scanner: what it finds in each kind of input, that it
// finds the same whatever the chunks, and that no damaged packet hides the one after it.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "detail/packet_scanner.h"
#include "hj212/crc16.h"
#include "hj212/packet.h"
#include "hj212/packet_scanner.h"
#include "packet_damage.h"
#include "packet_recorder.h"

namespace {

const std::uint8_t* Bytes(const std::string& text) {
  return reinterpret_cast<const std::uint8_t*>(text.data());
}

// The check value from the reference routine, so that the tests do not rely on the framing
// routine they test.
std::string CheckOf(const std::string& segment) {
  char digits[5];
  std::snprintf(digits, sizeof digits, "%04X",
                Hj212Crc16(Bytes(segment), static_cast<std::uint32_t>(segment.size())));
  return digits;
}

std::string Packet(const std::string& segment) {
  char length[5];
  std::snprintf(length, sizeof length, "%04zu", segment.size());
  return "##" + std::string(length) + segment + CheckOf(segment) + "\r\n";
}

std::string Framed(const std::string& segment) {
  std::string out;
  EXPECT_TRUE(Hj212AppendPacket(Bytes(segment), segment.size(), out));
  return out;
}

std::vector<std::string> ScanInChunks(const std::string& input, std::vector<std::size_t> cuts) {
  PacketRecorder recorder;
  Hj212PacketScanner scanner(recorder);
  std::size_t done = 0;
  cuts.push_back(input.size());
  for (std::size_t cut : cuts) {
    scanner.Feed(Bytes(input) + done, cut - done);
    done = cut;
  }
  scanner.Finish();
  return recorder.events;
}

std::vector<std::string> Scan(const std::string& input) { return ScanInChunks(input, {}); }

TEST(Frame, GivesTheKnownPackets) {
  EXPECT_EQ(Framed("abc"), "##0003abcD701\r\n");
  EXPECT_EQ(Framed("123456789"), "##00091234567892F80\r\n");
  EXPECT_EQ(Framed(""), "##00000000\r\n");
  EXPECT_EQ(Framed("a\r\nb"), "##0004a\r\nb" + CheckOf("a\r\nb") + "\r\n");
}

TEST(Frame, AcceptsWhatFourDigitsCanDeclareAndNoMore) {
  const std::string longest(kHj212MaxDeclarableLength, 'x');
  EXPECT_EQ(Framed(longest).substr(0, 6), "##9999");

  std::string out = "kept";
  const std::string too_long(kHj212MaxDeclarableLength + 1, 'x');
  EXPECT_FALSE(Hj212AppendPacket(Bytes(too_long), too_long.size(), out));
  EXPECT_EQ(out, "kept");
}

TEST(Frame, AppendsAfterWhatIsThere) {
  std::string out = "##0003abcD701\r\n";
  ASSERT_TRUE(Hj212AppendPacket(Bytes("abc"), 3, out));
  EXPECT_EQ(out, "##0003abcD701\r\n##0003abcD701\r\n");
}

TEST(Frame, EveryFramedSegmentScansAsGood) {
  std::mt19937 rng(5);
  for (int round = 0; round < 200; ++round) {
    std::string segment(rng() % 1500, '\0');
    for (char& c : segment) c = static_cast<char>(rng());
    EXPECT_EQ(Scan(Framed(segment)),
              std::vector<std::string>{"1 ok " + std::to_string(segment.size())});
  }
}

struct ScanCase {
  const char* name;
  std::string input;
  std::vector<std::string> expected;
};

void PrintTo(const ScanCase& c, std::ostream* os) { *os << c.name; }

const std::string kSegment =
    "QN=20160801085857223;ST=32;CN=1062;PW=100000;MN=010000A8900016F000169DC0;Flag=5;"
    "CP=&&RtdInterval=30&&";
const std::string kSegmentLength = std::to_string(kSegment.size());

std::vector<ScanCase> ScanCases() {
  const std::string abc = Packet("abc");
  // A packet declaring 20 bytes but cut off after 5, so that the declared length ends exactly
  // where the next packet's check value stands.
  const std::string cut = "##0020abcde";
  const std::string next = Packet("abcdefghi");
  return {
      {"one packet", abc, {"1 ok 3"}},
      {"log lines with a time stamp before each packet",
       "2024-05-01 10:00:00 " + Packet(kSegment) + "2024-05-01 10:00:30 " + Packet(kSegment),
       {"1 text", "1 ok " + kSegmentLength, "2 text", "2 ok " + kSegmentLength}},
      {"data holding line breaks", Packet("a\nb\r\nc") + abc, {"1 ok 6", "4 ok 3"}},
      {"lower-case check value", "##0003abcd701\r\n", {"1 ok 3 lower"}},
      {"data segment over the limit", Packet(std::string(1500, 'x')), {"1 ok 1500"}},
      {"'##' inside the data of a good packet", Packet("a##0003b"), {"1 ok 8"}},
      {"run of '#' before the header", "####" + abc, {"1 text", "1 ok 3"}},
      {"lone '#' in text", "a # b\n" + abc, {"1 text", "2 ok 3"}},
      {"declared length longer than the data",
       "##0005abcD701\r\n" + abc,
       {"1 length 5 found 3", "2 ok 3"}},
      {"declared length shorter than the data",
       "##0002abcD701\r\n" + abc,
       {"1 length 2 found 3", "2 ok 3"}},
      {"wrong check value", "##0003abc0000\r\n" + abc, {"1 check 0000 computed D701", "2 ok 3"}},
      {"declared length running into the next packet's check value",
       cut + next,
       {"1 check " + CheckOf("abcdefghi") + " computed " + CheckOf("abcde" + next.substr(0, 15)),
        "1 ok 9"}},
      {"cut short by the next packet", "##0100abcde" + abc, {"1 cut short 5 of 100", "1 ok 3"}},
      {"damaged length field with good packets inside its span",
       "##0985abc" + abc + "t " + abc + abc,
       {"1 cut short 3 of 985", "1 ok 3", "2 text", "2 ok 3", "3 ok 3"}},
      // A good packet inside the declared data is proof enough that the packet around it was cut
      // short, even when the outer one would verify: a live line cannot wait to find out.
      {"good packet inside the data of a good packet",
       Packet("x" + abc + "y"),
       {"1 cut short 1 of 17", "1 ok 3", "2 text"}},
      {"'##' inside the data of a packet whose check value is wrong",
       "##0005a##bc0000\r\n" + abc,
       {"1 check 0000 computed " + CheckOf("a##bc"), "2 ok 3"}},
      // A "##" without a length field starts no packet: with the check value where declared, it
      // is data, and the packet is one, judged by its end.
      {"'##' inside the data of a packet with a bare LF",
       "##0005a##bc" + CheckOf("a##bc") + "\n" + abc,
       {"1 line end \"\\n\"", "2 ok 3"}},
      {"'##' inside the data of a packet with a wrong check value and a bare LF",
       "##0005a##bc0000\n" + abc,
       {"1 line end \"\\n\" check 0000 computed " + CheckOf("a##bc"), "2 ok 3"}},
      {"'##' inside the data of a packet whose check value ends the input",
       "##0005a##bc" + CheckOf("a##bc"),
       {"1 truncated 5 of 5"}},
      {"'##' without a length field where no check value stands at the declared end",
       "##0005a##bcdefgh\r\n" + abc,
       {"1 cut short 1 of 5", "1 length digits \"bcde\"", "2 ok 3"}},
      {"header inside a packet whose check value is wrong, ruled out by its own length",
       "##0010a##0001bcd0000\r\n" + abc,
       {"1 check 0000 computed " + CheckOf("a##0001bcd"), "2 ok 3"}},
      {"packet cut short at its line end, a time stamp after it",
       "##0005abc\r\n2024-05-01 10:00:00 " + abc,
       {"1 cut short 3 of 5 at line end", "2 text", "2 ok 3"}},
      {"packet cut short at its line end, a number and LF after it",
       "##0005abc\r\n2024\n" + abc,
       {"1 cut short 3 of 5 at line end", "2 text", "3 ok 3"}},
      {"no check value and CR LF, a time stamp right after the data",
       "##0003abc2024-05-01 10:00:00 " + abc,
       {"1 no end \"2024-0\"", "1 ok 3"}},
      {"packet cut short at its line end, no digits where its end was declared",
       "##0010abc\n2024-05-01 10:00:00 " + abc,
       {"1 cut short 3 of 10 at line end", "2 text", "2 ok 3"}},
      {"length not four digits", "##01a3QN=1\r\n" + abc, {"1 length digits \"01a3\"", "2 ok 3"}},
      {"check value not hex digits",
       "##0003abcD7G1\r\n" + abc,
       {"1 check digits \"D7G1\"", "2 ok 3"}},
      {"bare LF after the check value", "##0003abcD701\n" + abc, {"1 line end \"\\n\"", "2 ok 3"}},
      {"bare LF after a wrong check value",
       "##0003abc1234\n" + abc,
       {"1 line end \"\\n\" check 1234 computed D701", "2 ok 3"}},
      {"CR without LF", "##0003abcD701\rX\n" + abc, {"1 line end \"\\rX\"", "2 ok 3"}},
      {"no line end before the next packet",
       "##0003abcD701" + abc,
       {"1 line end \"##\"", "1 ok 3"}},
      {"neither check value nor line end where declared",
       "##0003abcdefgh\r\n" + abc,
       {"1 no end \"defgh\\r\"", "2 ok 3"}},
      {"no end within the longest packet",
       "##9999" + std::string(10010, 'x') + abc,
       {"1 no end \"xxxxxx\"", "1 text", "1 ok 3"}},
      {"truncated in the data", abc + "##0010abc", {"1 ok 3", "2 truncated 3 of 10"}},
      {"truncated in the check value", "##0003abcD7", {"1 truncated 3 of 3"}},
      {"truncated in the length field", "##00", {"1 truncated header \"00\""}},
      {"'##' as the last bytes", "x##", {"1 text", "1 truncated header \"\""}},
      {"empty input", "", {}},
      {"text only", "hello\nworld\n", {"1 text"}},
      {"text after the last packet", abc + "\r\n\r\n", {"1 ok 3", "2 text"}},
  };
}

class Scanner : public testing::TestWithParam<ScanCase> {};

TEST_P(Scanner, FindsWhatTheInputHolds) { EXPECT_EQ(Scan(GetParam().input), GetParam().expected); }

// The same reports whichever read a packet's bytes arrive in.
TEST_P(Scanner, FindsTheSameInAnyChunks) {
  const ScanCase& c = GetParam();
  for (std::size_t cut = 0; cut <= c.input.size(); ++cut) {
    ASSERT_EQ(ScanInChunks(c.input, {cut}), c.expected) << "split at " << cut;
  }
  std::vector<std::size_t> every_byte(c.input.size());
  for (std::size_t i = 0; i < every_byte.size(); ++i) every_byte[i] = i;
  EXPECT_EQ(ScanInChunks(c.input, every_byte), c.expected) << "one byte at a time";
}

INSTANTIATE_TEST_SUITE_P(Cases, Scanner, testing::ValuesIn(ScanCases()));

// Reports come as soon as the bytes that decide a packet are in, as a live link needs.
TEST(ScannerLive, ReportsEachPacketWhenItsLastByteArrives) {
  const struct {
    const char* name;
    std::string packets;
    std::size_t reports;
  } cases[] = {{"good packet", "##0003abcD701\r\n", 1},
               {"bare LF", "##0003abcD701\n", 1},
               {"wrong check value", "##0003abc0000\r\n", 1},
               {"damaged length field, then a good packet", "##0985abc##0003abcD701\r\n", 2},
               {"damaged length field, a line end, then a good packet",
                "##0985abc\r\n2024-05-01 10:00:00 ##0003abcD701\r\n", 2}};
  for (const auto& c : cases) {
    PacketRecorder recorder;
    Hj212PacketScanner scanner(recorder);
    scanner.Feed(Bytes(c.packets), c.packets.size() - 1);
    EXPECT_TRUE(recorder.events.empty()) << c.name;
    scanner.Feed(Bytes(c.packets) + c.packets.size() - 1, 1);
    EXPECT_EQ(recorder.events.size(), c.reports) << c.name;
  }
}

// The threads of a file scan restart one scanner for each stretch and take its line count from
// it: nothing of the last input may leak into the next, an undecided packet, a line count or a
// stretch of text included, and the count includes the LF bytes of a packet not yet decided.
TEST(ScannerRestart, StartsAfreshAndCountsTheLinesFed) {
  const std::string second = "text\n##0003abcD701\r\nmore text\n##0003abc";
  PacketRecorder recorder;
  hj212::detail::PacketScanner scanner(recorder);
  const std::string first = "a\nb\n##0003abcD701\r\nc\n##0007a\nb";
  scanner.Feed(Bytes(first), first.size());
  EXPECT_EQ(scanner.LineEndsFed(), 5u);  // the last one in the packet not yet decided
  scanner.Restart();
  recorder.events.clear();
  scanner.Feed(Bytes(second), second.size());
  EXPECT_EQ(scanner.LineEndsFed(), 3u);
  scanner.Finish();
  EXPECT_EQ(recorder.events, Scan(second));
}

// A log of good packets, text lines and packets damaged in the ways a link damages them. Every
// good packet must be found on its line whatever came before it, and each damaged one reported.
TEST(ScannerResync, NoDamagedPacketHidesTheNextOne) {
  std::mt19937 rng(212);
  const std::string alphabet = "0123456789ABCDEFabcdef=;&,.:-QNSTCPMW \r\n";
  for (int round = 0; round < 200; ++round) {
    std::string log;
    std::set<std::string> good;
    std::set<std::uint64_t> damaged_lines;
    std::uint64_t line = 1;
    for (int item = 0; item < 40; ++item) {
      const unsigned kind = rng() % 4;
      if (kind == 0) {
        log += "2024-05-01 10:00:00 log text\n";
        ++line;
        continue;
      }
      std::string segment(rng() % 200, ' ');
      for (char& c : segment) c = alphabet[rng() % alphabet.size()];
      std::string packet = Packet(segment);
      if (kind == 1) {
        good.insert(std::to_string(line) + " ok " + std::to_string(segment.size()));
      } else {
        Damage(packet, segment.size(), rng() % kLineDamageKinds, rng);
        damaged_lines.insert(line);
      }
      line += static_cast<std::uint64_t>(std::count(packet.begin(), packet.end(), '\n'));
      log += packet;
    }
    const std::vector<std::string> events = Scan(log);
    std::set<std::string> found_good;
    std::set<std::uint64_t> fault_lines;
    for (const std::string& e : events) {
      const std::string what = e.substr(e.find(' ') + 1);
      if (what.rfind("ok ", 0) == 0) {
        found_good.insert(e);
      } else if (what != "text") {
        fault_lines.insert(std::stoull(e));
      }
    }
    ASSERT_EQ(found_good, good) << "round " << round;
    for (std::uint64_t at : damaged_lines) {
      ASSERT_TRUE(fault_lines.count(at)) << "round " << round << " line " << at;
    }
    std::vector<std::size_t> cuts;
    for (std::size_t cut = rng() % 300; cut < log.size(); cut += 1 + rng() % 300) {
      cuts.push_back(cut);
    }
    ASSERT_EQ(ScanInChunks(log, cuts), events) << "round " << round;
  }
}

}  // namespace
