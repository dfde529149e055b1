// The data reply of --reply: the fields and order of the standard's examples, framed so that
// --check accepts it, for each edition; and no reply where a platform sends none.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "hj212/packet.h"
#include "hj212/packet_scanner.h"
#include "listen/data_reply.h"

namespace {

struct Faults final : Hj212PacketSink {
  void OnPacket(const Hj212Packet& packet) override { faults.push_back(packet.fault); }
  void OnTextOutside(const Hj212Place&) override { ++text; }
  std::vector<Hj212PacketFault> faults;
  int text = 0;
};

// The standard's example, as quoted with its check value (docs/design.md names the sources).
TEST(DataReply, IsTheStandardsExampleByteForByte) {
  const auto reply = DataReply(
      "QN=20160801085000001;ST=22;CN=2011;PW=123456;MN=010000A8900016F000169DC0;Flag=5;"
      "CP=&&DataTime=20160801084000;a21005-Rtd=1.1,a21005-Flag=N&&");
  ASSERT_TRUE(reply);
  EXPECT_EQ(*reply,
            "##0087QN=20160801085000001;ST=91;CN=9014;PW=123456;MN=010000A8900016F000169DC0;"
            "Flag=4;CP=&&&&C241\r\n");
}

TEST(DataReply, AnswersEachEditionInItsOwnFlagAndPassesTheCheck) {
  const struct {
    const char* flag;
    const char* answer;
  } editions[] = {
      {"1", "Flag=0;"}, {"3", "Flag=0;"}, {"5", "Flag=4;"}, {"7", "Flag=4;"}, {"9", "Flag=8;"}};
  for (const auto& edition : editions) {
    const std::string upload =
        std::string("QN=20240501100000123;ST=22;CN=2061;PW=pass;MN=A1;Flag=") + edition.flag +
        ";PNUM=1;PNO=1;CP=&&DataTime=20240501100000&&";
    const auto reply = DataReply(upload);
    ASSERT_TRUE(reply) << edition.flag;
    EXPECT_NE(reply->find(std::string(";MN=A1;") + edition.answer + "CP=&&&&"), std::string::npos)
        << *reply;
    EXPECT_EQ(reply->rfind("##", 0), 0u) << *reply;
    Faults faults;
    Hj212PacketScanner scanner(faults);
    scanner.Feed(reinterpret_cast<const std::uint8_t*>(reply->data()), reply->size());
    scanner.Finish();
    EXPECT_EQ(faults.faults, std::vector<Hj212PacketFault>{Hj212PacketFault::kNone}) << *reply;
    EXPECT_EQ(faults.text, 0) << *reply;
  }
}

TEST(DataReply, NoneWhereAPlatformSendsNone) {
  const char* uploads[] = {
      "QN=20240501100000123;ST=22;CN=2011;PW=1;MN=A1;Flag=4;CP=&&&&",  // no reply asked
      "QN=20240501100000123;ST=22;CN=2011;PW=1;MN=A1;CP=&&&&",         // no Flag
      "QN=20240501100000123;ST=22;CN=2011;PW=1;MN=A1;Flag=x;CP=&&&&",  // no Flag to read
      "ST=22;CN=2011;PW=1;MN=A1;Flag=5;CP=&&&&",                       // no QN to answer
      "QN=20240501100000123;ST=91;CN=9011;PW=1;MN=A1;Flag=5;CP=&&&&",  // itself an answer
  };
  for (const char* upload : uploads) EXPECT_FALSE(DataReply(upload)) << upload;
}

}  // namespace
