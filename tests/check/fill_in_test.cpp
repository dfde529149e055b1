// A pattern's values filled in: each {1} to {9} that names a value is replaced, anything else in
// braces stands as written, and a value is never read as a pattern itself, so that a quoted
// packet holding "{2}" shows as received.
#include <initializer_list>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "hj212/translation.h"

namespace {

TEST(FillIn, ReplacesEachValueItNamesAndLeavesTheRest) {
  const struct {
    std::string_view pattern;
    std::string_view first, second;
    std::string_view filled;
  } cases[] = {
      {"declared length {1}, found {2}", "101", "104", "declared length 101, found 104"},
      {"{2} before {1}", "A", "B", "B before A"},
      {"{1}{1}", "A", "B", "AA"},
      {"{{1}}", "A", "B", "{A}"},
      {"no value named", "A", "B", "no value named"},
      {"", "A", "B", ""},
      {"{3} is not given", "A", "B", "{3} is not given"},
      {"{0} and {10} are none", "A", "B", "{0} and {10} are none"},
      {"{x} and {} stand", "A", "B", "{x} and {} stand"},
      {"ends in {", "A", "B", "ends in {"},
      {"ends in {1", "A", "B", "ends in {1"},
      {"quoted {1}", "\"{2}\"", "B", "quoted \"{2}\""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Hj212FillIn(c.pattern, {c.first, c.second}), c.filled) << c.pattern;
  }
}

}  // namespace
