// Known values of the check routine, run against the reference and the bulk routine alike.
#include <cstdint>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "hj212/crc16.h"
#include "hj212/crc16_bulk.h"

namespace {

using CheckRoutine = std::uint16_t (*)(const std::uint8_t*, std::size_t);

struct Routine {
  const char* name;
  CheckRoutine compute;
};

void PrintTo(const Routine& routine, std::ostream* os) { *os << routine.name; }

const Routine kRoutines[] = {{"Reference", Hj212Crc16}, {"Bulk", Hj212Crc16Bulk}};

class CheckValue : public testing::TestWithParam<Routine> {
 protected:
  std::uint16_t Of(const std::vector<std::uint8_t>& bytes) const {
    return GetParam().compute(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
  }
  std::uint16_t Of(const std::string& text) const {
    return Of(std::vector<std::uint8_t>(text.begin(), text.end()));
  }
};

struct KnownValue {
  const char* what;
  std::vector<std::uint8_t> bytes;
  std::uint16_t value;
};

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

TEST_P(CheckValue, GivesTheKnownValues) {
  const KnownValue cases[] = {
      {"empty", {}, 0x0000},
      {"one byte FF, indistinguishable from empty", {0xFF}, 0x0000},
      {"one byte 00", {0x00}, 0x4040},
      {"a", Bytes("a"), 0xA881},
      {"abc", Bytes("abc"), 0xD701},
      {"ABC", Bytes("ABC"), 0x6E80},
      {"123456789", Bytes("123456789"), 0x2F80},
      {"a line break counts", Bytes("abc\r\n"), 0xACC1},
      {"a trailing space counts", Bytes("abc "), 0x8641},
      {"a zero byte counts", {'a', 0x00, 'b'}, 0x9901},
      // FE, FD, FC reach table entries 1, 2, 3 of 0xA001; a sign-extended byte would not.
      {"high byte FE", {0xFE}, 0xC0C1},
      {"high byte FD", {0xFD}, 0xC181},
      {"high byte FC", {0xFC}, 0x0140},
  };
  for (const KnownValue& c : cases) {
    EXPECT_EQ(Of(c.bytes), c.value) << c.what;
  }
}

TEST_P(CheckValue, NullPointerGivesZeroWhateverTheLength) {
  EXPECT_EQ(GetParam().compute(nullptr, 0), 0x0000);
  EXPECT_EQ(GetParam().compute(nullptr, 5), 0x0000);
}

TEST_P(CheckValue, ReadsOnlyTheGivenLength) {
  const std::uint8_t buffer[] = {'a', 'b', 'c', 'd', 'e', 'f'};
  EXPECT_EQ(GetParam().compute(buffer, 3), 0xD701);
  EXPECT_EQ(GetParam().compute(buffer, 0), 0x0000);
}

// The byte step keeps eight bits of state, so non-empty inputs give 256 values and no more.
TEST_P(CheckValue, NonEmptyInputsGiveAtMost256ValuesWithEightLowBytes) {
  const std::set<int> low_bytes = {0x00, 0x01, 0x40, 0x41, 0x80, 0x81, 0xC0, 0xC1};
  std::set<std::uint16_t> values;
  std::uint32_t seed = 12345;
  for (int i = 0; i < 5000; ++i) {
    std::vector<std::uint8_t> bytes(1 + i % 37);
    for (auto& b : bytes) {
      seed = seed * 1664525u + 1013904223u;
      b = static_cast<std::uint8_t>(seed >> 24);
    }
    const std::uint16_t value = Of(bytes);
    values.insert(value);
    ASSERT_EQ(low_bytes.count(value & 0xFF), 1u) << std::hex << value;
  }
  EXPECT_EQ(values.size(), 256u);
}

INSTANTIATE_TEST_SUITE_P(BothRoutines, CheckValue, testing::ValuesIn(kRoutines),
                         [](const testing::TestParamInfo<Routine>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
