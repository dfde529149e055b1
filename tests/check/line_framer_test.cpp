// --frame: which bytes of a line become the data segment, whatever the chunks, and what happens
// to lines that are too long.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "hj212/line_framer.h"

namespace {

std::string FrameInChunks(const std::string& input, std::size_t chunk,
                          std::vector<Hj212LineFramer::Note>* notes = nullptr) {
  std::string out;
  Hj212LineFramer framer(out);
  for (std::size_t done = 0; done < input.size(); done += chunk) {
    framer.Feed(reinterpret_cast<const std::uint8_t*>(input.data()) + done,
                std::min(chunk, input.size() - done));
  }
  framer.Finish();
  if (notes != nullptr) *notes = framer.TakeNotes();
  return out;
}

TEST(Hj212LineFramer, FramesEachLineWithoutItsLineEnd) {
  const struct {
    const char* name;
    std::string input;
    std::string packets;
  } cases[] = {
      {"LF", "abc\n", "##0003abcD701\r\n"},
      {"CR LF", "abc\r\n", "##0003abcD701\r\n"},
      {"no line end at the end", "abc", "##0003abcD701\r\n"},
      {"two lines", "abc\r\n123456789\n", "##0003abcD701\r\n##00091234567892F80\r\n"},
      {"an empty line is an empty segment", "\nabc\n", "##00000000\r\n##0003abcD701\r\n"},
      {"a CR inside the line stays", "a\rbc\n", "##0004a\rbc"},
      {"nothing", "", ""},
  };
  for (const auto& c : cases) {
    for (std::size_t chunk : {std::size_t{1}, std::size_t{2}, std::size_t{1000}}) {
      const std::string out = FrameInChunks(c.input, chunk);
      EXPECT_EQ(out.substr(0, c.packets.size()), c.packets) << c.name << ", chunk " << chunk;
    }
  }
}

TEST(Hj212LineFramer, LeavesOutALineTooLongToFrameAndGoesOn) {
  const std::string input = std::string(10000, 'x') + "\r\nabc\n" + std::string(1025, 'y') + "\n";
  std::vector<Hj212LineFramer::Note> notes;
  const std::string out = FrameInChunks(input, 4096, &notes);
  EXPECT_EQ(out.substr(0, 15), "##0003abcD701\r\n");
  EXPECT_EQ(out.substr(15, 6), "##1025");
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(notes[0].line, 1u);
  EXPECT_EQ(notes[0].length, 10000u);
  EXPECT_FALSE(notes[0].framed);
  EXPECT_EQ(notes[1].line, 3u);
  EXPECT_EQ(notes[1].length, 1025u);
  EXPECT_TRUE(notes[1].framed);
}

TEST(Hj212LineFramer, FramesTheLongestDeclarableLine) {
  std::vector<Hj212LineFramer::Note> notes;
  const std::string out = FrameInChunks(std::string(9999, 'x') + "\r\n", 777, &notes);
  EXPECT_EQ(out.substr(0, 6), "##9999");
  EXPECT_EQ(out.size(), 6 + 9999 + 6u);
  ASSERT_EQ(notes.size(), 1u);  // over the standard's limit, so noted, but framed
  EXPECT_TRUE(notes[0].framed);
}

}  // namespace
