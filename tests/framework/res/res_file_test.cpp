// The reader of compiled resource files: records, the string table's blocks of 16, and
// files that are cut or malformed.
#include "res_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "afx_res.h"
#include "byte_builder.h"
#include "compiled_resources.h"
#include "res/resource.h"

namespace res_test {
namespace {

using afx_res::ResFile;

// A record as a resource compiler writes it: a 32-byte header with numeric type and name.
std::vector<std::uint8_t> Record(unsigned type, unsigned id,
                                 const std::vector<std::uint8_t>& data) {
  Bytes record;
  record.U32(static_cast<std::uint32_t>(data.size())).U32(32).Ordinal(type).Ordinal(id);
  record.U32(0).U16(0x1030).U16(0x0804).U32(0).U32(0);
  record.Append(data).Align4();
  return record.data();
}

std::vector<std::uint8_t> StringBlock(const std::vector<std::u16string>& strings) {
  Bytes block;
  for (std::size_t i = 0; i < 16; ++i) {
    const std::u16string text = i < strings.size() ? strings[i] : std::u16string();
    block.U16(static_cast<unsigned>(text.size()));
    for (char16_t unit : text) {
      block.U16(unit);
    }
  }
  return block.data();
}

// The opening empty record, then strings 0, 15 (block 1), 16 and 17 (block 2), and a record
// whose type is a name, which the index leaves out.
struct TestFile {
  Bytes bytes;
  std::vector<std::size_t> record_ends;

  TestFile() {
    Add(Record(0, 0, {}));
    std::vector<std::u16string> first(16);
    first[0] = u"zero";
    first[15] = u"fifteen";
    Add(Record(afx_res::kRtString, 1, StringBlock(first)));
    Add(Record(afx_res::kRtString, 2, StringBlock({u"sixteen", u"\U0001F600"})));
    Bytes named;
    named.U32(2).U32(36).Utf16(u"PNG").Ordinal(1).U32(0).U16(0).U16(0).U32(0).U32(0).U16(0xABCD);
    Add(named.Align4().data());
  }
  void Add(const std::vector<std::uint8_t>& record) {
    bytes.Append(record);
    record_ends.push_back(bytes.size());
  }
};

TEST(ResFile, LoadsTheProgramsCompiledResources) {
  ResFile file;
  EXPECT_TRUE(file.Load(afx_res::CompiledResources()));
  afx_res::ByteRange data;
  EXPECT_TRUE(file.Find(afx_res::kRtDialog, IDD_CHECKTOOL_DIALOG, data));
  EXPECT_TRUE(file.Find(afx_res::kRtDialog, IDD_ABOUTBOX, data));
  EXPECT_TRUE(file.Find(afx_res::kRtGroupIcon, IDR_MAINFRAME, data));
  EXPECT_FALSE(file.Find(afx_res::kRtDialog, IDR_MAINFRAME, data));
}

struct StringCase {
  const char* name;
  unsigned id;
  bool found;
  std::wstring text;
};

class StringTable : public ::testing::TestWithParam<StringCase> {};

TEST_P(StringTable, FindsEachStringInItsBlock) {
  TestFile test;
  ResFile file;
  ASSERT_TRUE(file.Load(test.bytes.Range()));
  std::wstring text = L"unchanged";
  EXPECT_EQ(file.LoadString(GetParam().id, text), GetParam().found);
  EXPECT_EQ(text, GetParam().found ? GetParam().text : L"unchanged");
}

INSTANTIATE_TEST_SUITE_P(
    ResFile, StringTable,
    ::testing::Values(StringCase{"FirstOfTheFirstBlock", 0, true, L"zero"},
                      StringCase{"LastOfTheFirstBlock", 15, true, L"fifteen"},
                      StringCase{"FirstOfTheSecondBlock", 16, true, L"sixteen"},
                      StringCase{"SurrogatePairIsOneCharacter", 17, true, L"\U0001F600"},
                      StringCase{"EmptyCountsAsMissing", 1, false, L""},
                      StringCase{"BlockThatIsNotThere", 32, false, L""},
                      StringCase{"BeyondAnyBlock", 0x10000 * 16, false, L""}),
    [](const ::testing::TestParamInfo<StringCase>& info) { return std::string(info.param.name); });

TEST(ResFile, ProgramStringsAreThoseOfItsScript) {
  std::wstring text;
  ASSERT_TRUE(afx_res::ProgramResources().LoadString(IDS_ABOUTBOX, text));
  EXPECT_EQ(text, L"关于 Velquor(&A)...");
  ASSERT_TRUE(afx_res::ProgramResources().LoadString(AFX_IDP_FAILED_TO_LAUNCH_HELP, text));
  EXPECT_EQ(text, L"Failed to launch help.");
  EXPECT_TRUE(afx_res::ProgramResources().LoadString(AFX_IDP_PARSE_UNREPRESENTABLE, text));
}

// A file cut anywhere but between two records is refused as a whole.
TEST(ResFile, FileCutInsideARecordIsRefused) {
  TestFile test;
  for (std::size_t length = 1; length <= test.bytes.size(); ++length) {
    const bool boundary = std::find(test.record_ends.begin(), test.record_ends.end(), length) !=
                          test.record_ends.end();
    ResFile file;
    EXPECT_EQ(file.Load(test.bytes.Range(length)), boundary) << "cut after " << length;
    std::wstring text;
    EXPECT_EQ(file.LoadString(0, text), boundary && length >= test.record_ends[1]);
  }
}

struct MalformedCase {
  const char* name;
  std::vector<std::uint8_t> bytes;
};

class MalformedFile : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedFile, IsRefused) {
  ResFile file;
  std::vector<std::uint8_t> bytes = Record(0, 0, {});
  bytes.insert(bytes.end(), GetParam().bytes.begin(), GetParam().bytes.end());
  EXPECT_FALSE(file.Load({bytes.data(), bytes.size()}));
  std::wstring text;
  EXPECT_FALSE(file.LoadString(0, text));
}

std::vector<std::uint8_t> WithDataSize(std::uint32_t size) {
  std::vector<std::uint8_t> record = Record(afx_res::kRtString, 1, StringBlock({u"zero"}));
  record[0] = size & 0xFF;
  record[1] = (size >> 8) & 0xFF;
  record[2] = (size >> 16) & 0xFF;
  record[3] = size >> 24;
  return record;
}

INSTANTIATE_TEST_SUITE_P(
    ResFile, MalformedFile,
    ::testing::Values(
        MalformedCase{"DataRunsPastTheEnd", WithDataSize(4096)},
        MalformedCase{"DataSizeNearTheLimit", WithDataSize(0xFFFFFFFF)},
        MalformedCase{"HeaderShorterThanItsNames",
                      Bytes().U32(0).U32(8).Ordinal(6).Ordinal(1).U32(0).U32(0).data()},
        MalformedCase{"NameWithoutItsEnd", Bytes().U32(0).U32(32).Ordinal(6).U16('a').data()}),
    [](const ::testing::TestParamInfo<MalformedCase>& info) {
      return std::string(info.param.name);
    });

}  // namespace
}  // namespace res_test
