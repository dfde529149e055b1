// What --listen and its companions accept, and a clear refusal for every form a receiver could
// only guess at.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "options.h"

namespace {

ParsedOptions Parse(std::vector<std::string> arguments) { return ParseOptions(arguments); }

TEST(ListenOptions, ReadsAddressesOfEachForm) {
  const struct {
    std::string text;
    std::string host;
    std::string port;
  } cases[] = {
      {"4000", "", "4000"},
      {"127.0.0.1:4000", "127.0.0.1", "4000"},
      {"[::1]:65535", "::1", "65535"},
      {"localhost:1", "localhost", "1"},
  };
  for (const auto& c : cases) {
    const ParsedOptions parsed = Parse({"--listen", c.text});
    ASSERT_EQ(parsed.error, "") << c.text;
    const Listening& listening = parsed.options.listening;
    ASSERT_TRUE(listening.listen) << c.text;
    EXPECT_EQ(listening.listen->host, c.host) << c.text;
    EXPECT_EQ(listening.listen->port, c.port) << c.text;
    EXPECT_EQ(parsed.options.mode, Mode::kCheck) << c.text;
  }
  const Options relay = Parse({"--listen", "4000", "--forward", "[::1]:5000", "--max-connections",
                               "20", "--idle-timeout=30", "--json", "--verbose"})
                            .options;
  ASSERT_TRUE(relay.listening.forward);
  EXPECT_EQ(relay.listening.forward->host, "::1");
  EXPECT_EQ(relay.listening.max_connections, 20u);
  EXPECT_EQ(relay.listening.idle_timeout, 30u);
  EXPECT_TRUE(Parse({"--listen", "4000", "--reply"}).options.listening.reply);
  EXPECT_EQ(Parse({"--listen", "4000", "--explain"}).options.mode, Mode::kExplain);
  EXPECT_EQ(Parse({"--listen", "4000"}).options.listening.max_connections, kDefaultMaxConnections);
}

TEST(ListenOptions, RefusesWhatCannotBeMeant) {
  const std::string address_error =
      "--listen takes [ADDRESS:]PORT, a port from 1 to 65535 (an IPv6 address in brackets: "
      "[::1]:4000), not '";
  const struct {
    std::vector<std::string> arguments;
    std::string error;
  } cases[] = {
      {{"--listen", "0"}, address_error + "0'"},
      {{"--listen", "65536"}, address_error + "65536'"},
      {{"--listen", "::1:4000"}, address_error + "::1:4000'"},
      {{"--listen", "[::1]"}, address_error + "[::1]'"},
      {{"--listen", ":4000"}, address_error + ":4000'"},
      {{"--listen", "host:"}, address_error + "host:'"},
      {{"--listen", "40x0"}, address_error + "40x0'"},
      {{"--listen", "4000", "--forward", "5000"},
       "--forward takes HOST:PORT, a port from 1 to 65535, not '5000'"},
      {{"--listen", "4000", "--forward", "h:5000", "--reply"},
       "--reply and --forward cannot be combined: the platform replies"},
      {{"--listen", "4000", "a.log"},
       "--listen reads its connections only: no files, -s, -x, --frame, --status or -j"},
      {{"--listen", "4000", "--check", "--status"},
       "--listen reads its connections only: no files, -s, -x, --frame, --status or -j"},
      {{"--listen", "4000", "-j", "2"},
       "--listen reads its connections only: no files, -s, -x, --frame, --status or -j"},
      {{"--reply"}, "--reply applies to --listen only"},
      {{"--check", "--forward", "h:1"}, "--forward applies to --listen only"},
      {{"--idle-timeout", "5"}, "--idle-timeout applies to --listen only"},
      {{"--listen", "4000", "--max-connections", "0"},
       "--max-connections takes a number from 1 to 1000000"},
      {{"--listen", "4000", "--idle-timeout", "1d"},
       "--idle-timeout takes a number of seconds from 1 to 86400"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Parse(c.arguments).error, c.error) << c.arguments[1];
  }
}

}  // namespace
