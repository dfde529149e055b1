// Reading the fields of a data segment: every field kept in order, unknown ones and odd ones as
// they stand, the CP area's groups kept apart; Flag decoded for each edition and for one this
// library does not know; split packets and their numbers; QN as a time.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "hj212/fields.h"

namespace {

std::vector<std::string> Fields(const Hj212Fields& read) {
  std::vector<std::string> fields;
  for (const Hj212Field& f : read.fields) {
    fields.push_back(std::string(f.key) + (f.has_value ? "=" + std::string(f.value) : ""));
  }
  return fields;
}

std::vector<std::string> Cp(const Hj212Fields& read) {
  std::vector<std::string> entries;
  for (const Hj212CpEntry& e : read.cp) {
    entries.push_back(std::to_string(e.group) + " " + std::string(e.code) + " " +
                      std::string(e.suffix) + " " + std::string(e.value));
  }
  return entries;
}

TEST(Fields, KeepsEveryFieldAndTheGroupsOfTheCpArea) {
  const Hj212Fields read = Hj212ReadFields(
      "QN=20240501100000123;ST=22;CN=2011;PW=123456;MN=A01;Flag=5;Vendor=x=y;odd;;"
      "CP=&&DataTime=20240501100000;a21026-Rtd=12.3,a21026-Flag=N;;a01-SB1-RS=1,lone&&");
  EXPECT_EQ(Fields(read),
            (std::vector<std::string>{"QN=20240501100000123", "ST=22", "CN=2011", "PW=123456",
                                      "MN=A01", "Flag=5", "Vendor=x=y", "odd",
                                      "CP=&&DataTime=20240501100000;a21026-Rtd=12.3,a21026-Flag=N;;"
                                      "a01-SB1-RS=1,lone&&"}));
  ASSERT_TRUE(read.has_cp);
  EXPECT_EQ(Cp(read), (std::vector<std::string>{"1 DataTime  20240501100000", "2 a21026 Rtd 12.3",
                                                "2 a21026 Flag N", "3 a01 SB1-RS 1", "3 lone  "}));
}

TEST(Fields, ReadsWhatStandsAroundAnOpenOrMissingCpArea) {
  const Hj212Fields open = Hj212ReadFields("ST=22;CP=&&a21026-Rtd=1;a21004-Rtd=2");
  EXPECT_EQ(Cp(open), (std::vector<std::string>{"1 a21026 Rtd 1", "2 a21004 Rtd 2"}));
  const Hj212Fields after = Hj212ReadFields("CP=&&a=1&&;Extra=2");
  EXPECT_EQ(Fields(after), (std::vector<std::string>{"CP=&&a=1&&", "Extra=2"}));
  const Hj212Fields none = Hj212ReadFields("abc");
  EXPECT_FALSE(none.has_cp);
  EXPECT_EQ(Fields(none), std::vector<std::string>{"abc"});
  EXPECT_EQ(Hj212FieldValue("QN=1;PW=2;CP=&&PW=3&&", "PW"), std::optional<std::string_view>("2"));
  EXPECT_FALSE(Hj212FieldValue("CP=&&PW=3&&", "PW"));
}

TEST(Flag, DecodesTheEditionAndTheTwoLowestBits) {
  const struct {
    const char* value;
    const char* edition;
    bool reply;
    bool split;
  } cases[] = {
      {"0", "HJ/T 212-2005", false, false}, {"4", "HJ 212-2017", false, false},
      {"5", "HJ 212-2017", true, false},    {"8", "HJ 212-2025", false, false},
      {"9", "HJ 212-2025", true, false},    {"11", "HJ 212-2025", true, true},
      {"14", nullptr, false, true},
  };
  for (const auto& c : cases) {
    const auto flag = Hj212ReadFlag(c.value);
    ASSERT_TRUE(flag) << c.value;
    const char* edition = Hj212EditionName(flag->version());
    EXPECT_EQ(edition == nullptr ? "" : edition, std::string(c.edition ? c.edition : ""))
        << c.value;
    EXPECT_EQ(flag->reply_wanted(), c.reply) << c.value;
    EXPECT_EQ(flag->split(), c.split) << c.value;
  }
  EXPECT_EQ(Hj212ReadFlag("14")->version(), 3u);  // shown as its number, never rejected
  for (const char* bad : {"", "A", "-1", "5 ", "1234567890"})
    EXPECT_FALSE(Hj212ReadFlag(bad)) << bad;
}

TEST(Split, FlagAndPacketNumbersMustAgree) {
  const struct {
    const char* segment;
    Hj212SplitFault fault;
  } cases[] = {
      {"QN=1;Flag=7;PNUM=3;PNO=1;CP=&&&&", Hj212SplitFault::kNone},
      {"QN=1;Flag=5;CP=&&&&", Hj212SplitFault::kNone},
      {"QN=1;Flag=7;CP=&&&&", Hj212SplitFault::kNumbersMissing},
      {"QN=1;Flag=11;PNUM=3;CP=&&&&", Hj212SplitFault::kNumbersMissing},
      {"QN=1;Flag=5;PNUM=3;PNO=1;CP=&&&&", Hj212SplitFault::kNumbersUnexpected},
      {"QN=1;PNO=1;CP=&&&&", Hj212SplitFault::kNumbersUnexpected},
      {"QN=1;Flag=4;CP=&&PNUM=3;PNO=1&&", Hj212SplitFault::kNone},  // in the CP area: data
      {"abc", Hj212SplitFault::kNone},
  };
  for (const auto& c : cases) EXPECT_EQ(Hj212CheckSplit(c.segment).fault, c.fault) << c.segment;
}

TEST(QnTime, ReadsSeventeenDigitsOfARealTime) {
  const auto time = Hj212ReadQnTime("20240229235959999");
  ASSERT_TRUE(time);
  EXPECT_EQ(time->year, 2024);
  EXPECT_EQ(time->month, 2);
  EXPECT_EQ(time->day, 29);
  EXPECT_EQ(time->millisecond, 999);
  for (const char* bad : {"20230229000000000", "20241301000000000", "20240501240000000",
                          "2024050110000012", "2024050110000012x", "20240431000000000"}) {
    EXPECT_FALSE(Hj212ReadQnTime(bad)) << bad;
  }
}

}  // namespace
