// Reading the command line: what each accepted form means, and a clear refusal for every
// combination that one mode would otherwise have to ignore.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "options.h"

namespace {

ParsedOptions Parse(std::vector<std::string> arguments) { return ParseOptions(arguments); }

TEST(Options, ReadsEachForm) {
  const Options files = Parse({"a.log", "-", "b.log"}).options;
  EXPECT_EQ(files.mode, Mode::kCompute);
  EXPECT_EQ(files.files, (std::vector<std::string>{"a.log", "-", "b.log"}));

  const Options literals = Parse({"-s", "abc", "-xff", "--string=a b", "--hex", "00"}).options;
  ASSERT_EQ(literals.literals.size(), 4u);
  EXPECT_EQ(literals.literals[0].text, "abc");
  EXPECT_FALSE(literals.literals[0].hex);
  EXPECT_EQ(literals.literals[1].text, "ff");
  EXPECT_TRUE(literals.literals[1].hex);
  EXPECT_EQ(literals.literals[2].text, "a b");
  EXPECT_EQ(literals.literals[3].text, "00");

  const Options check = Parse({"--check", "--verbose", "--strict", "x.log"}).options;
  EXPECT_EQ(check.mode, Mode::kCheck);
  EXPECT_TRUE(check.verbose);
  EXPECT_TRUE(check.strict);
  EXPECT_EQ(check.files, std::vector<std::string>{"x.log"});

  EXPECT_EQ(Parse({"--frame"}).options.mode, Mode::kFrame);

  const Options explain =
      Parse({"--explain", "--json", "--show-password", "--encoding=gbk"}).options;
  EXPECT_EQ(explain.mode, Mode::kExplain);
  EXPECT_TRUE(explain.json);
  EXPECT_TRUE(explain.show_password);
  EXPECT_EQ(explain.encoding, TextEncoding::kCp936);
  EXPECT_TRUE(Parse({"--check", "--json"}).options.json);
  EXPECT_EQ(Parse({"--encoding", "GBK", "-s", "x"}).options.encoding, TextEncoding::kCp936);
  EXPECT_EQ(Parse({"--encoding=cp936", "-s", "x"}).options.encoding, TextEncoding::kCp936);
  EXPECT_EQ(Parse({"--check", "-j3"}).options.jobs, 3u);
  EXPECT_EQ(Parse({"--check", "--jobs", "8"}).options.jobs, 8u);
}

TEST(Options, TakesWhatFollowsDoubleDashAsFiles) {
  const Options options = Parse({"--", "--check", "-s"}).options;
  EXPECT_EQ(options.mode, Mode::kCompute);
  EXPECT_EQ(options.files, (std::vector<std::string>{"--check", "-s"}));
}

// A value that looks like an option is still the value: "-s -x" computes the text "-x".
TEST(Options, TakesTheNextArgumentAsTheValueWhateverItLooksLike) {
  const Options options = Parse({"-s", "-x"}).options;
  ASSERT_EQ(options.literals.size(), 1u);
  EXPECT_EQ(options.literals[0].text, "-x");
  EXPECT_FALSE(options.literals[0].hex);
}

TEST(Options, HelpAndVersionWinOverEverythingElse) {
  EXPECT_EQ(Parse({"--check", "--frame", "--help"}).options.mode, Mode::kHelp);
  EXPECT_TRUE(Parse({"--check", "--frame", "--help"}).error.empty());
  EXPECT_EQ(Parse({"x", "--version"}).options.mode, Mode::kVersion);
}

TEST(Options, RefusesWhatCannotBeMeant) {
  const struct {
    std::vector<std::string> arguments;
    std::string error;
  } cases[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"--bogus=1"}, "unknown option '--bogus'"},
      {{"-c"}, "unknown option '-c'"},
      {{"-qx"}, "unknown option '-q'"},
      {{"--check=yes"}, "option '--check' takes no value"},
      {{"--check="}, "option '--check' takes no value"},
      {{"--string=", "a.log"}, "-s and -x cannot be combined with files"},
      {{"-s"}, "option '--string' needs a value"},
      {{"--encoding"}, "option '--encoding' needs a value"},
      {{"--check", "--frame"}, "only one of --check, --explain and --frame can be given"},
      {{"--explain", "--check"}, "only one of --check, --explain and --frame can be given"},
      {{"--json", "a.log"}, "--json applies to --check and --explain only"},
      {{"--frame", "--show-password"}, "--show-password applies to --check and --explain only"},
      {{"--explain", "--strict"}, "--strict applies to --check only"},
      {{"--verbose", "a.log"}, "--verbose applies to --check only"},
      {{"--frame", "--strict"}, "--strict applies to --check only"},
      {{"--check", "--verbose", "--status"}, "--verbose and --status cannot be combined"},
      {{"--check", "-s", "x"}, "-s and -x cannot be combined with --check, --explain or --frame"},
      {{"-s", "x", "a.log"}, "-s and -x cannot be combined with files"},
      {{"--encoding", "latin1", "-s", "x"}, "unknown encoding 'latin1' (utf-8, gbk or cp936)"},
      {{"--encoding=", "-s", "x"}, "unknown encoding '' (utf-8, gbk or cp936)"},
      {{"--jobs=2", "a.log"}, "-j applies to --check only"},
      {{"--check", "-j", "0"}, "-j takes a number of threads from 1 to 64"},
      {{"--encoding", "gbk", "a.log"},
       "--encoding applies to -s and --explain only; files and -x are bytes as they are"},
      {{"--encoding", "gbk", "-x", "00"},
       "--encoding applies to -s and --explain only; files and -x are bytes as they are"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Parse(c.arguments).error, c.error) << c.arguments[0];
  }
}

}  // namespace
