// --explain and --json: each packet read part by part, every JSON line parsed back by a JSON
// parser, text that is not valid in the chosen encoding escaped, and no password shown anywhere
// unless asked for.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "checked.h"
#include "gbk_converter.h"
#include "hj212/packet.h"
#include "hj212/packet_scanner.h"
#include "hj212/report/json_lines.h"
#include "options.h"
#include "hj212/report/packet_block.h"
#include "hj212/report/packet_view.h"
#include "view_options.h"

namespace {

namespace report = hj212::report;

std::string Framed(const std::string& segment) {
  std::string packet;
  Hj212AppendPacket(reinterpret_cast<const std::uint8_t*>(segment.data()), segment.size(), packet);
  return packet;
}

// What --explain writes for `input`: blocks, or JSON lines with options.json.
class Explained : public Hj212PacketSink {
 public:
  Explained(const std::string& input, const Options& options) : options_(options) {
    Hj212PacketScanner scanner(*this);
    scanner.Feed(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
    scanner.Finish();
  }
  void OnPacket(const Hj212Packet& packet) override {
    const report::PacketView view = report::ViewPacket(
        packet, PacketViewOptions(options_), converter_, passwords_.StartsInPassword(packet));
    const report::ReportEntry entry{view.verdict, packet.start.line(), &packet};
    if (options_.json) {
      report::AppendExplainJson("in.log", entry, view, out);
    } else {
      report::AppendPacketBlock("in.log:" + std::to_string(entry.line), view, out);
    }
  }
  void OnTextOutside(const Hj212Place&) override { passwords_.Reset(); }

  std::string out;

 private:
  const Options& options_;
  GbkConverter converter_;
  report::PasswordCarry passwords_;
};

Options Mode(::Mode mode, bool json = false) {
  Options options;
  options.mode = mode;
  options.json = json;
  return options;
}

std::string Checked(const std::string& input, const Options& options) {
  return Check(input, options).lines;
}

std::vector<nlohmann::json> Parsed(const std::string& lines) {
  std::vector<nlohmann::json> objects;
  std::size_t start = 0;
  for (std::size_t end; (end = lines.find('\n', start)) != std::string::npos; start = end + 1) {
    objects.push_back(nlohmann::json::parse(lines.substr(start, end - start)));
  }
  EXPECT_EQ(start, lines.size()) << "the last line is not ended";
  return objects;
}

const std::string kSegment =
    "QN=20240501100000123;ST=22;CN=2011;PW=123456;MN=A01;Flag=5;Vendor=x;"
    "CP=&&DataTime=20240501100000;a21026-Rtd=12.3,a21026-Flag=N;a21004-Rtd=40.5&&";

TEST(Explain, ShowsEachPartAndFieldAndTheCpAreaAsATable) {
  EXPECT_EQ(Explained(Framed(kSegment), Mode(Mode::kExplain)).out,
            "in.log:1: OK\n"
            "  header        ##0144\n"
            "  length        declared 144, found 144 bytes, 144 characters\n"
            "  QN            20240501100000123  2024-05-01 10:00:00.123\n"
            "  ST            22\n"
            "  CN            2011\n"
            "  PW            ******\n"
            "  MN            A01\n"
            "  Flag          5  HJ 212-2017, reply wanted\n"
            "  Vendor        x\n"
            "  CP            4 entries in 3 groups\n"
            "    group  code      suffix  value           name\n"
            "    1      DataTime          20240501100000\n"
            "    2      a21026    Rtd     12.3            sulfur dioxide (SO2)\n"
            "    2      a21026    Flag    N               sulfur dioxide (SO2)\n"
            "    3      a21004    Rtd     40.5            nitrogen dioxide (NO2)\n"
            "  check value   received " +
                Framed(kSegment).substr(6 + kSegment.size(), 4) + ", computed " +
                Framed(kSegment).substr(6 + kSegment.size(), 4) + "\n\n");
}

TEST(Explain, DecodesFlagForEachEditionAndWarnsOfASplitWithoutNumbers) {
  const struct {
    const char* fields;
    const char* flag_line;
    const char* verdict;
  } cases[] = {
      {"Flag=4", "Flag          4  HJ 212-2017", "OK"},
      {"Flag=5", "Flag          5  HJ 212-2017, reply wanted", "OK"},
      {"Flag=8", "Flag          8  HJ 212-2025", "OK"},
      {"Flag=9", "Flag          9  HJ 212-2025, reply wanted", "OK"},
      {"Flag=11;PNUM=3;PNO=1",
       "Flag          11  HJ 212-2025, reply wanted, split into packets (PNUM, PNO)", "OK"},
      {"Flag=12", "Flag          12  version 3, unknown to this tool", "OK"},
      {"Flag=7", "Flag          7  HJ 212-2017, reply wanted, split into packets (PNUM, PNO)",
       "warning: Flag 7 says the packet is split, but PNUM and PNO are missing"},
      {"Flag=x", "Flag          x  not a number", "OK"},
  };
  for (const auto& c : cases) {
    const std::string out =
        Explained(Framed("QN=1;" + std::string(c.fields) + ";CP=&&&&"), Mode(Mode::kExplain)).out;
    EXPECT_NE(out.find("\n  " + std::string(c.flag_line) + "\n"), std::string::npos) << out;
    EXPECT_EQ(out.substr(0, out.find('\n')), "in.log:1: " + std::string(c.verdict)) << out;
  }
}

// A code is named only by the 2017 tables, and only where two documents name it alike, which
// none does yet (docs/codes.md): in a packet of any edition, or one without Flag, the codes
// stand as they are, none with a name beside it, and the CP table has no column of names.
TEST(Explain, NamesCodesOnlyFromTheTablesOfThePacketsEdition) {
  const struct {
    const char* fields;
    const char* st_line;
  } cases[] = {
      {"ST=32;Flag=4", "ST            32"}, {"ST=32;Flag=5", "ST            32"},
      {"ST=32;Flag=8", "ST            32"}, {"ST=32;Flag=0", "ST            32"},
      {"ST=32", "ST            32"},        {"ST=32;Flag=x", "ST            32"},
      {"ST=99;Flag=4", "ST            99"}, {"ST=;Flag=4", "ST            "},
  };
  for (const auto& c : cases) {
    const std::string out =
        Explained(Framed("QN=1;" + std::string(c.fields) + ";CP=&&w01018-Rtd=20&&"),
                  Mode(Mode::kExplain))
            .out;
    EXPECT_NE(out.find("\n  " + std::string(c.st_line) + "\n"), std::string::npos) << out;
    EXPECT_NE(out.find("\n    group  code    suffix  value\n    1      w01018  Rtd     20\n"),
              std::string::npos)
        << out;
  }
  const std::string unknown =
      Explained(Framed("CN=2011;Flag=4;CP=&&a99999-Rtd=1&&"), Mode(Mode::kExplain)).out;
  EXPECT_NE(unknown.find("\n  CN            2011\n"
                         "  Flag          4  HJ 212-2017\n"
                         "  CP            1 entry in 1 group\n"
                         "    group  code    suffix  value\n"
                         "    1      a99999  Rtd     1\n"),
            std::string::npos)
      << unknown;
}

// Invalid text is escaped, never dropped, and the same bytes are characters in the encoding they
// belong to.
TEST(Explain, EscapesTextThatIsNotValidInTheChosenEncoding) {
  // 测试验 in GBK, a byte that starts no GBK character, and 校 in UTF-8 with a lone 0x80.
  const std::string gbk_note = "QN=1;Note=\xB2\xE2\xCA\xD4\xD1\xE9\xFF;CP=&&a=\xE6\xA0\xA1\x80&&";
  const std::string utf8 = Explained(Framed(gbk_note), Mode(Mode::kExplain)).out;
  EXPECT_NE(utf8.find("  Note          \\xB2\\xE2\\xCA\\xD4\\xD1\\xE9\\xFF\n"), std::string::npos)
      << utf8;
  EXPECT_NE(utf8.find("    1      a             \xE6\xA0\xA1\\x80\n"), std::string::npos) << utf8;
  Options gbk = Mode(Mode::kExplain);
  gbk.encoding = TextEncoding::kCp936;
  const std::string shown = Explained(Framed(gbk_note), gbk).out;
  EXPECT_NE(shown.find("  Note          \xE6\xB5\x8B\xE8\xAF\x95\xE9\xAA\x8C\\xFF\n"),
            std::string::npos)
      << shown;

  Options json = Mode(Mode::kExplain, true);
  const auto objects = Parsed(Explained(Framed(gbk_note), json).out);
  ASSERT_EQ(objects.size(), 1u);
  EXPECT_EQ(objects[0]["fields"][1]["value"], "\\xB2\\xE2\\xCA\\xD4\\xD1\\xE9\\xFF");
  EXPECT_TRUE(objects[0]["segment_characters"].is_null());
}

TEST(Json, CheckLinesParseBackWithTheFactsOfTheText) {
  const std::string good = Framed(kSegment);
  const std::string modbus = good.substr(0, good.size() - 6) + "FFFF\r\n";
  const std::string log = good + "##0003abc0000\r\n" + "##0500abc" + good + "x\n";
  Options options = Mode(Mode::kCheck, true);
  options.verbose = true;
  const auto objects = Parsed(Checked(log + modbus, options));
  ASSERT_EQ(objects.size(), 5u);
  EXPECT_EQ(objects[0]["file"], "in.log");
  EXPECT_EQ(objects[0]["status"], "ok");
  EXPECT_EQ(objects[0]["line"], 1);
  EXPECT_EQ(objects[1]["status"], "failed");
  EXPECT_EQ(objects[1]["fault"], "check-mismatch");
  EXPECT_EQ(objects[1]["check_value"], "0000");
  EXPECT_EQ(objects[1]["computed_check_value"], "D701");
  EXPECT_EQ(objects[1]["reason"], "check value 0000, computed D701");
  EXPECT_FALSE(objects[1].contains("explanation"));
  EXPECT_EQ(objects[2]["fault"], "cut-short");
  EXPECT_EQ(objects[2]["declared_length"], 500);
  EXPECT_EQ(objects[2]["found_length"], 3);
  EXPECT_EQ(objects[3]["status"], "ok");

  Options plain = Mode(Mode::kCheck, true);
  const auto named = Parsed(Checked(good.substr(0, good.size() - 6) + "C0C1\r\n", plain));
  ASSERT_EQ(named.size(), 1u);
  EXPECT_EQ(named[0]["fault"], "check-mismatch");
  const auto none = Parsed(Checked("text", plain));
  ASSERT_EQ(none.size(), 1u);
  EXPECT_EQ(none[0]["reason"], "no packets found");
  EXPECT_FALSE(none[0].contains("line"));
}

TEST(Json, ExplainObjectsParseBackWithFieldsFlagAndCpArea) {
  const auto objects = Parsed(Explained(Framed(kSegment), Mode(Mode::kExplain, true)).out);
  ASSERT_EQ(objects.size(), 1u);
  const nlohmann::json& o = objects[0];
  EXPECT_EQ(o["status"], "ok");
  EXPECT_EQ(o["header"], "##0144");
  EXPECT_EQ(o["segment_bytes"], 144);
  EXPECT_EQ(o["qn_time"], "2024-05-01T10:00:00.123");
  EXPECT_EQ(o["flag"]["version"], 1);
  EXPECT_EQ(o["flag"]["edition"], "HJ 212-2017");
  EXPECT_EQ(o["flag"]["reply_wanted"], true);
  EXPECT_EQ(o["flag"]["split"], false);
  EXPECT_EQ(o["fields"][3]["key"], "PW");
  EXPECT_EQ(o["fields"][3]["value"], "******");
  ASSERT_EQ(o["cp"].size(), 4u);
  EXPECT_EQ(o["cp"][2]["group"], 2);
  EXPECT_EQ(o["cp"][2]["code"], "a21026");
  EXPECT_EQ(o["cp"][2]["suffix"], "Flag");
  EXPECT_EQ(o["cp"][2]["value"], "N");
  EXPECT_EQ(o["check_value"], o["computed_check_value"]);
}

// The names of codes are fields of their own, in English whatever the language, beside the
// fields that were there before them; a code without a name (ST and CN here, docs/codes.md)
// has no such field.
TEST(Json, GivesANameFieldOnlyToACodeWithAName) {
  const auto objects = Parsed(Explained(Framed(kSegment), Mode(Mode::kExplain, true)).out);
  ASSERT_EQ(objects.size(), 1u);
  const nlohmann::json& o = objects[0];
  EXPECT_EQ(o["fields"][1], nlohmann::json({{"key", "ST"}, {"value", "22"}}));
  EXPECT_EQ(o["fields"][2], nlohmann::json({{"key", "CN"}, {"value", "2011"}}));
  EXPECT_EQ(o["fields"][4], nlohmann::json({{"key", "MN"}, {"value", "A01"}}));
  EXPECT_EQ(o["cp"][0],
            nlohmann::json(
                {{"group", 1}, {"code", "DataTime"}, {"suffix", ""}, {"value", "20240501100000"}}));
  EXPECT_EQ(o["cp"][1], nlohmann::json({{"group", 2},
                                        {"code", "a21026"},
                                        {"suffix", "Rtd"},
                                        {"value", "12.3"},
                                        {"name", "sulfur dioxide (SO2)"}}));
}

// The faults whose facts are more than one: what the text line says, JSON gives as fields.
// A failure that only --strict makes is named for programs as every other failure is.
TEST(Json, NamesTheFailuresThatStrictMakes) {
  const std::string log = "##0003abcd701\r\n" + Framed(std::string(1100, '0')) + "text\n" +
                          Framed("QN=1;Flag=7;CP=&&&&") + Framed("QN=1;Flag=4;PNO=1;CP=&&&&");
  Options strict = Mode(Mode::kCheck, true);
  strict.strict = true;
  std::vector<std::string> faults;
  for (const nlohmann::json& object : Parsed(Checked(log, strict))) {
    EXPECT_EQ(object["status"], "failed") << object;
    faults.push_back(object.value("fault", "(none)"));
  }
  EXPECT_EQ(faults, (std::vector<std::string>{"lower-case-check-value", "over-length-limit",
                                              "text-outside-packets", "packet-numbers-missing",
                                              "packet-numbers-unexpected"}));
  for (const nlohmann::json& object : Parsed(Checked(log, Mode(Mode::kCheck, true)))) {
    EXPECT_EQ(object.count("fault"), 0u) << object;  // warnings, without --strict
  }
}

TEST(Json, GivesBothFactsOfALengthOrALineEnd) {
  const std::string log =
      "##0005abc\r\n2024-05-01 10:00:00 " + std::string("##0003abc1234\n") + "##0005abcD701\r\n";
  const auto objects = Parsed(Checked(log, Mode(Mode::kCheck, true)));
  ASSERT_EQ(objects.size(), 3u);
  EXPECT_EQ(objects[0]["fault"], "cut-at-line-end");
  EXPECT_EQ(objects[0]["found_length"], 3);
  EXPECT_EQ(objects[1]["fault"], "bad-line-end");
  EXPECT_EQ(objects[1]["check_value"], "1234");
  EXPECT_EQ(objects[1]["computed_check_value"], "D701");
  EXPECT_EQ(objects[1]["found"], "\\n");
  EXPECT_EQ(objects[2]["fault"], "length-mismatch");
  EXPECT_EQ(objects[2]["found_length"], 3);
  EXPECT_EQ(objects[2]["check_value"], "D701");
  EXPECT_EQ(objects[2]["computed_check_value"], "D701");
}

// A password must not show, not even the few bytes a reason quotes, in any mode, unless asked.
TEST(Password, ShowsNowhereUnlessAskedFor) {
  const std::string password = "Qz8Vx3";
  const std::string segment = "QN=1;ST=22;PW=" + password + ";MN=A;CP=&&NewPW=" + password + "&&";
  const std::string good = Framed(segment);
  const std::string pw_at = std::to_string(segment.find("PW=") + 3);
  std::vector<std::string> packets = {
      good,
      good.substr(0, good.size() - 6) + "0000\r\n",  // wrong check value
      "##0014" + segment + "\r\n",                   // length ends inside the password
      "##0016" + segment + "\r\n",
      "##0015" + segment + "\r\n##0003abcD701\r\n",
      "##0013" + segment,  // the input ends after a declared length in the password
  };
  for (std::size_t end = 5; end <= segment.size(); end += 1) {
    packets.push_back("##" + std::string(4 - std::to_string(end).size(), '0') +
                      std::to_string(end) + segment.substr(0, end) + "##0003abcD701\r\n");
  }
  std::string log;
  for (const std::string& p : packets) log += p + "\n";

  const auto shows_password = [&](const std::string& out) {
    for (std::size_t i = 0; i + 3 <= password.size(); ++i) {
      if (out.find(password.substr(i, 3)) != std::string::npos) return true;
    }
    return false;
  };
  Options check = Mode(Mode::kCheck);
  check.strict = true;
  Options check_json = check;
  check_json.json = true;
  for (const Options& options : {check, check_json}) {
    const std::string out = Checked(log, options);
    EXPECT_FALSE(shows_password(out)) << out;
    EXPECT_NE(out.find("check value 0000"), std::string::npos);
  }
  for (const bool json : {false, true}) {
    const std::string out = Explained(log, Mode(Mode::kExplain, json)).out;
    EXPECT_FALSE(shows_password(out)) << out;
  }
  Options shown = Mode(Mode::kExplain);
  shown.show_password = true;
  EXPECT_NE(Explained(good, shown).out.find("PW            " + password), std::string::npos);
  EXPECT_TRUE(shows_password(Checked(log, [] {
    Options o = Mode(Mode::kCheck);
    o.show_password = true;
    return o;
  }())));
}

// A "##" inside a password starts a packet of its own once the packet around it fails: that one
// starts inside the password, and what it quotes of itself is the rest of the password.
// A key in another case, or with white space or a line break put in around it, is still a
// password's; and where a packet's length or check value stands in a password, no reason or
// field quotes those bytes as such.
TEST(Password, StaysHiddenWhateverTheKeyLooksLikeAndWhereverTheFactsStand) {
  const struct {
    std::string log;
    std::string password;
  } cases[] = {
      {"##0026ST=32;\nPW=Qz8Vx3;CP=&&&&0000\r\n", "Qz8Vx3"},
      {Framed("ST=32; PW =Qz8Vx3;CP=&&&&"), "Qz8Vx3"},
      {Framed("ST=32;pw=Qz8Vx3;CP=&&&&"), "Qz8Vx3"},
      {Framed("ST=32;Pw=Qz8Vx3;CP=&&&&"), "Qz8Vx3"},
      {Framed("ST=32;*PW*=Qz8Vx3;CP=&&&&"), "Qz8Vx3"},
      {Framed("ST=32;CP=&&newpw=Qz8Vx3&&"), "Qz8Vx3"},
      {Framed("ST=32;CP=&&\r\nNEWPW=Qz8Vx3&&"), "Qz8Vx3"},
      {"##0013ST=32;PW=DEADBEEF\r\n", "BEEF"},    // the check value's place
      {"##0013ST=32;PW=DEADBEE\r\n", "DEADBEE"},  // four digits and no CR LF
      {"##0013ST=32;PW=##12345678\r\n", "1234"},  // the length field of the next
      {"##0013ST=32;PW=D701\r\n", "D701"},        // cut at the end of the input
  };
  for (const auto& c : cases) {
    for (const bool json : {false, true}) {
      Options check = Mode(Mode::kCheck, json);
      check.verbose = true;
      const std::string checked = Checked(c.log, check);
      EXPECT_EQ(checked.find(c.password), std::string::npos) << c.log << checked;
      const std::string explained = Explained(c.log, Mode(Mode::kExplain, json)).out;
      EXPECT_EQ(explained.find(c.password), std::string::npos) << c.log << explained;
    }
  }
}

TEST(Password, StaysHiddenWhenAPacketStartsInsideIt) {
  for (const std::string password : {"x##cd12yz", "x##0012secretpw", "x##0003abcD702"}) {
    const std::string segment = "QN=1;ST=22;PW=" + password + ";MN=A;CP=&&&&";
    const std::string good = Framed(segment);
    const std::string log = good.substr(0, good.size() - 6) + "FFFF\r\n" +  // wrong check value
                            "##0099" + segment + "1234\r\n" +               // cut short at "##"
                            good;
    const std::string rest = password.substr(3);
    const auto shows_password = [&](const std::string& out) {
      for (std::size_t i = 0; i + 4 <= rest.size(); ++i) {
        if (out.find(rest.substr(i, 4)) != std::string::npos) return true;
      }
      return false;
    };
    for (const bool json : {false, true}) {
      Options check = Mode(Mode::kCheck, json);
      check.strict = true;
      EXPECT_FALSE(shows_password(Checked(log, check))) << password << Checked(log, check);
      const std::string explained = Explained(log, Mode(Mode::kExplain, json)).out;
      EXPECT_FALSE(shows_password(explained)) << password << explained;
    }
  }
}

}  // namespace
