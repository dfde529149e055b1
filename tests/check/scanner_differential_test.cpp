// The scanner against the reference (reference/reference_packet_scanner.h): on the logs of the
// command-line fixtures, on random logs with every kind of damage, and on runs of headers and
// line ends, fed whole and in chunks of every size, both must make the same reports, field for
// field and byte for byte, at the same places; and the same to a sink that only counts good
// packets up to a length, which the scanner may pass in runs.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "counted_view.h"
#include "full_recorder.h"
#include "hj212/packet.h"
#include "hj212/packet_scanner.h"
#include "packet_damage.h"
#include "reference/reference_packet_scanner.h"

namespace {

template <typename Scanner, typename Recorder = FullRecorder>
std::vector<std::string> Scan(const std::string& input, std::size_t chunk,
                              Recorder recorder = Recorder()) {
  Scanner scanner(recorder);
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(input.data());
  for (std::size_t done = 0; done < input.size(); done += chunk) {
    scanner.Feed(bytes + done, std::min(chunk, input.size() - done));
  }
  scanner.Finish();
  if constexpr (std::is_same_v<Recorder, CountedView>) return recorder.Seen();
  return recorder.events;
}

// Chunks of every size that matters: single bytes, sizes around a vector's and a block's, and
// pieces larger than the scanner's window of marks.
const std::vector<std::size_t> kEveryChunking = {1,  2,   3,    7,    16,    63,    64,
                                                 65, 100, 1000, 4096, 10013, 65536, 300007};

void ExpectSameReports(const std::string& input, const std::string& name,
                       const std::vector<std::size_t>& chunkings = kEveryChunking) {
  const std::size_t whole = input.size() + 1;
  const std::vector<std::string> expected = Scan<ReferencePacketScanner>(input, whole);
  const std::vector<std::string> counted =
      Scan<ReferencePacketScanner>(input, whole, CountedView(false));
  ASSERT_EQ(Scan<Hj212PacketScanner>(input, whole), expected) << name << ", whole";
  ASSERT_EQ(Scan<Hj212PacketScanner>(input, whole, CountedView(true)), counted)
      << name << ", whole, counting";
  for (std::size_t chunk : chunkings) {
    if (chunk >= input.size()) break;
    ASSERT_EQ(Scan<Hj212PacketScanner>(input, chunk), expected) << name << ", chunks of " << chunk;
    ASSERT_EQ(Scan<Hj212PacketScanner>(input, chunk, CountedView(true)), counted)
        << name << ", chunks of " << chunk << ", counting";
  }
}

std::string Packet(const std::string& segment) {
  std::string packet;
  Hj212AppendPacket(reinterpret_cast<const std::uint8_t*>(segment.data()), segment.size(), packet);
  return packet;
}

// Good packets and every kind of damage, with text lines between them.
std::string RandomLog(std::mt19937& rng, int items, std::size_t longest_segment) {
  const std::string alphabet = "0123456789ABCDEFabcdef=;&,.:-QNSTCPMW \r\n#";
  std::string log;
  for (int item = 0; item < items; ++item) {
    if (rng() % 5 == 0) {
      log += "2024-05-01 10:00:00 log text\r\n";
      continue;
    }
    std::string segment(rng() % longest_segment, ' ');
    for (char& c : segment) c = alphabet[rng() % alphabet.size()];
    std::string packet = Packet(segment);
    if (rng() % 3 == 0) Damage(packet, segment.size(), rng() % kDamageKinds, rng);
    log += packet;
  }
  return log;
}

TEST(ScannerAgainstReference, ReportsTheSameOnEveryFixtureLog) {
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(HJ212_CLI_FIXTURES)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream file(entry.path(), std::ios::binary);
    const std::string input{std::istreambuf_iterator<char>(file), {}};
    ExpectSameReports(input, entry.path().filename().string());
    ++files;
  }
  EXPECT_GT(files, 5);
}

// Logs of good packets, text and packets with every kind of damage, in segments of every
// length up to past the standard's limit, '#' and line breaks among the data.
TEST(ScannerAgainstReference, ReportsTheSameOnRandomDamagedLogs) {
  std::mt19937 rng(2026);
  for (int round = 0; round < 300; ++round) {
    ExpectSameReports(RandomLog(rng, 30, round % 10 == 0 ? 1500 : 400),
                      "round " + std::to_string(round));
  }
}

// Megabytes in one piece: the scanner marks its input a window at a time, and packets, text,
// runs of '#' and line ends fall across the windows' edges. Only pieces larger than a window
// have such edges inside them.
TEST(ScannerAgainstReference, ReportsTheSameAcrossTheWindowsOfALargeInput) {
  const std::vector<std::size_t> large_pieces = {300007, 1 << 20};
  std::mt19937 rng(7);
  ExpectSameReports(RandomLog(rng, 6000, 1200), "a large log", large_pieces);
  for (std::size_t edge = (1 << 18) - 12; edge < (1 << 18) + 12; ++edge) {
    std::string input(edge - 8, 'x');
    for (std::size_t i = 100; i < input.size(); i += 97) input[i] = '\n';
    input += std::string(16, '#') + "0003abcD702\r\n" + Packet("after") + "##0020" +
             std::string(1 << 18, '\n') + Packet("at the end");
    ExpectSameReports(input, "edge " + std::to_string(edge), large_pieces);
  }
}

// Headers, runs of '#' and line ends packed together, where the chunk edges fall everywhere.
TEST(ScannerAgainstReference, ReportsTheSameOnDenseHeaders) {
  std::mt19937 rng(212);
  const std::string pieces[] = {
      "#",        "##",   "###",  "##0003",      "##0003abc",
      "D702",     "\r\n", "\n",   "##9999",      "##0000",
      "0000\r\n", "x",    "##00", Packet("abc"), Packet("a##0003abcD702\r\nb")};
  for (int round = 0; round < 300; ++round) {
    std::string input;
    const int count = 1 + static_cast<int>(rng() % 80);
    for (int i = 0; i < count; ++i) input += pieces[rng() % std::size(pieces)];
    ExpectSameReports(input, "round " + std::to_string(round));
  }
}

}  // namespace
