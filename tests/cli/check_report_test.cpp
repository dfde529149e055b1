// The lines of --check for each kind of packet under each option, the reason texts, and the
// summary: what a user reads to find the bad packet in a log.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "checked.h"
#include "hj212/packet.h"
#include "options.h"

namespace {

Options Checking() {
  Options options;
  options.mode = Mode::kCheck;
  return options;
}

const std::string kGood = "##0003abcD701\r\n";

TEST(CheckReport, GivesOnePreciseReasonForEachFault) {
  const struct {
    std::string packet;
    const char* reason;
  } cases[] = {
      {"##01a3x\r\n", "length field \"01a3\" is not four decimal digits"},
      {"##0005abcD701\r\n",
       "declared length 5, found 3; the check value matches the 3 bytes found: only the length is "
       "wrong"},
      {"##0002abc1234\r\n",
       "declared length 2, found 3; the check value does not match either (computed D701)"},
      {"##0003abc1c81\r\n", "check value 1c81, computed D701"},
      {"##0003abc0000\r\n", "check value 0000, computed D701"},
      {"##0003abcD7G1\r\n", "check value \"D7G1\" is not four hex digits"},
      {"##0003abcD701\n",
       "check value not followed by CR LF (found \"\\n\"): the check value matches: only the CR "
       "is missing"},
      {"##0003abc1234\n",
       "check value 1234, computed D701, and not followed by CR LF (found \"\\n\")"},
      {"##0005abc\r\n2024-05-01 10:00:00 ",
       "cut short: the line ends after 3 of the 5 declared bytes"},
      {"##0003abcdefgh\r\n",
       "no check value and CR LF after the declared length 3 (found \"defgh\\r\")"},
      {"##0100abc", "cut short: the next packet starts after 3 of the 100 declared bytes"},
      // Every fault named, the line end's too, and a wrong check value called one.
      {"##0004abcD701\n",
       "declared length 4, found 3; the check value matches the 3 bytes found; the line ends in "
       "LF without CR"},
      {"##0003ab cD701\n",
       "declared length 3, found 4; the check value does not match either (computed F3C1): "
       "without the space after byte 2, length and check value match; the line ends in LF without "
       "CR"},
      {"##0003abc0000\\r\\n\n",
       "check value 0000, computed D701, and not followed by CR LF (found \"\\\\r\"): the line "
       "ends in the four characters \\r\\n, as source code writes CR LF"},
      {"##0003abc0000 \r\n",
       "check value 0000, computed D701, and not followed by CR LF (found \" \\r\")"},
  };
  for (const auto& c : cases) {
    const Checked checked = Check("x\n" + c.packet + kGood, Checking());
    EXPECT_EQ(checked.lines, "in.log:2: " + std::string(c.reason) + "\n") << c.packet;
    EXPECT_FALSE(checked.all_good);
  }
}

TEST(CheckReport, SaysWhereTheInputEnded) {
  const struct {
    std::string input;
    const char* reason;
  } cases[] = {
      {"##0010abc", "truncated at end of input after 3 of the 10 declared bytes"},
      {"##0003abcD7", "truncated at end of input in the check value or CR LF"},
      {"##0003abcD701", "truncated at end of input after check value D701, which matches"},
      {"##0003abc1234", "truncated at end of input after check value 1234, computed D701"},
      {"##00", "truncated at end of input in the length field"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Check(kGood + c.input, Checking()).lines,
              "in.log:2: " + std::string(c.reason) + "\n");
  }
}

TEST(CheckReport, PrintsOnlyBadPacketsUnlessVerbose) {
  const std::string log = "t " + kGood + "t ##0003abc0000\r\n" + kGood;
  EXPECT_EQ(Check(log, Checking()).lines, "in.log:2: check value 0000, computed D701\n");

  Options verbose = Checking();
  verbose.verbose = true;
  EXPECT_EQ(Check(log, verbose).lines,
            "in.log:1: OK\nin.log:2: check value 0000, computed D701\nin.log:3: OK\n");

  Options status = Checking();
  status.status = true;
  const Checked quiet = Check(log, status);
  EXPECT_EQ(quiet.lines, "");
  EXPECT_FALSE(quiet.all_good);
}

TEST(CheckReport, AcceptsWhatStrictRefuses) {
  const std::string long_packet = [] {
    std::string out;
    const std::string segment(1500, 'x');
    Hj212AppendPacket(reinterpret_cast<const std::uint8_t*>(segment.data()), segment.size(), out);
    return out;
  }();
  const std::string log = "2024-05-01 10:00:00 ##0003abcd701\r\n" + long_packet;

  const Checked lenient = Check(log, Checking());
  EXPECT_EQ(lenient.lines, "");
  EXPECT_EQ(lenient.warnings,
            "in.log:2: warning: data segment of 1500 bytes is over the limit of 1024\n");
  EXPECT_TRUE(lenient.all_good);
  EXPECT_EQ(lenient.summary, "hj212crc: 2 packets checked, 0 failed, 1 warning");

  Options strict = Checking();
  strict.strict = true;
  const Checked refused = Check(log, strict);
  EXPECT_EQ(refused.lines,
            "in.log:1: text outside packets\n"
            "in.log:1: check value \"d701\" in lower case\n"
            "in.log:2: data segment of 1500 bytes is over the limit of 1024\n");
  EXPECT_FALSE(refused.all_good);
  EXPECT_EQ(refused.summary,
            "hj212crc: 2 packets checked, 2 failed, text outside packets at 1 place");
}

// With --json a script reads standard output alone: warnings are records there too, told apart
// by their status.
TEST(CheckReport, WritesEveryRecordToStandardOutputWithJson) {
  std::string log = "##0003abc0000\r\n" + kGood;
  const std::string segment(1100, 'x');
  Hj212AppendPacket(reinterpret_cast<const std::uint8_t*>(segment.data()), segment.size(), log);
  Options json = Checking();
  json.json = true;
  json.verbose = true;
  const Checked checked = Check(log, json);
  EXPECT_EQ(checked.warnings, "");
  std::vector<std::string> statuses;
  for (std::size_t at = 0; (at = checked.lines.find("\"status\":\"", at)) != std::string::npos;) {
    at += 10;
    statuses.push_back(checked.lines.substr(at, checked.lines.find('"', at) - at));
  }
  EXPECT_EQ(statuses, (std::vector<std::string>{"failed", "ok", "warning"}));
}

// Flag says the packet is split but the packet numbers are missing, or the reverse: --strict
// fails it; a plain --check reads no fields (--explain warns of it).
TEST(CheckReport, FailsAFlagAndPacketNumbersThatDisagreeUnderStrict) {
  std::string log;
  for (const std::string segment :
       {"QN=1;Flag=7;CP=&&&&", "QN=1;Flag=4;PNUM=2;PNO=1;CP=&&&&",
        "QN=1;Flag=7;PNUM=2;PNO=1;CP=&&&&", "QN=1;Flag=7;CP=&&&&;PNUM=2;PNO=1",
        "QN=1;Flag=7;CP=&&&&;PNO=1"}) {
    Hj212AppendPacket(reinterpret_cast<const std::uint8_t*>(segment.data()), segment.size(), log);
  }
  EXPECT_TRUE(Check(log, Checking()).all_good);
  Options strict = Checking();
  strict.strict = true;
  const Checked refused = Check(log, strict);
  EXPECT_EQ(refused.lines,
            "in.log:1: Flag 7 says the packet is split, but PNUM and PNO are missing\n"
            "in.log:2: PNUM and PNO are there, but Flag 4 does not say the packet is split\n"
            "in.log:4: Flag 7 says the packet is split, but PNUM and PNO stand after the CP area\n"
            "in.log:5: Flag 7 says the packet is split, but PNUM is missing and PNO stands after "
            "the CP area\n");
  EXPECT_FALSE(refused.all_good);
}

// A length and a check value that are both those of the other encoding are no mismatch.
TEST(CheckReport, NamesTheEncodingWhenLengthAndCheckValueAreBothItsOwn) {
  EXPECT_EQ(Check("##0015MN=\xE6\xB5\x8B\xE8\xAF\x95;CP=&&&&5D80\r\n", Checking()).lines,
            "in.log:1: declared length 15 and check value 5D80 are those of the data segment "
            "encoded as GBK (it was sent as UTF-8, 17 bytes)\n");
}

// A bad packet's reason ends with the explanation that the bytes prove, and only then.
TEST(CheckReport, EndsTheReasonWithTheExplanation) {
  const std::string segment = "QN=20240501100000123;ST=22;CN=2011;CP=&&a21026-Rtd=12.3&&";
  std::string packet;
  Hj212AppendPacket(reinterpret_cast<const std::uint8_t*>(segment.data()), segment.size(), packet);
  const std::string modbus = packet.substr(0, packet.size() - 6) + "C115\r\n";
  EXPECT_EQ(Check(modbus, Checking()).lines,
            "in.log:1: check value C115, computed " + packet.substr(packet.size() - 6, 4) +
                ": C115 is the CRC-16/MODBUS of the data segment\n");
}

// The mistakes that packets quoted in pages, chats and source code show, each applied to the
// standard's example of a data segment; each reason says what was done to the packet.
TEST(CheckReport, NamesTheMistakesOfPacketsCopiedByHand) {
  const auto framed = [](const std::string& segment) {
    std::string packet;
    Hj212AppendPacket(reinterpret_cast<const std::uint8_t*>(segment.data()), segment.size(),
                      packet);
    return packet;
  };
  const std::string segment =
      "QN=20160801085857223;ST=32;CN=1062;PW=100000;MN=010000A8900016F000169DC0;Flag=5;"
      "CP=&&RtdInterval=30&&";
  const std::string packet = framed(segment);
  ASSERT_EQ(packet.substr(packet.size() - 6), "1C80\r\n");
  const std::string header = packet.substr(0, 6);
  const std::string edited = framed("QN=20160801085857223;ST=32;CN=1062;PW=100000;Flag=5;CP=&&&&");
  const struct {
    const char* mistake;
    std::string packet;
    std::string reason;
  } cases[] = {
      {"a line break and a space inserted",
       header + segment.substr(0, 77) + " " + segment.substr(77, 1) + "\r\n" + segment.substr(78) +
           "1C80\r\n",
       "declared length 101, found 104; the check value does not match either (computed D581): "
       "without the line break after byte 78 and the space after byte 77, length and check value "
       "match"},
      {"fields removed, the check value recomputed", header + edited.substr(6),
       "declared length 101, found 59; the check value matches the 59 bytes found: only the length "
       "is wrong"},
      {"fields removed, length and check value left",
       header + edited.substr(6, edited.size() - 12) + "1C80\r\n",
       "declared length 101, found 59; the check value does not match either (computed " +
           edited.substr(edited.size() - 6, 4) + ")"},
      {"escapes typed as text", packet.substr(0, packet.size() - 2) + "\\r\\n\n",
       "check value not followed by CR LF (found \"\\\\r\"): the line ends in the four characters "
       "\\r\\n, as source code writes CR LF"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Check(c.packet, Checking()).lines, "in.log:1: " + c.reason + "\n") << c.mistake;
  }
}

TEST(CheckReport, FailsAnInputWithoutPackets) {
  const Checked checked = Check("just text\n", Checking());
  EXPECT_EQ(checked.lines, "in.log: no packets found\n");
  EXPECT_FALSE(checked.all_good);
  EXPECT_EQ(checked.summary, "hj212crc: 0 packets checked, 0 failed, 1 input without packets");
}

}  // namespace
