// Code page 936 is one table on both systems: Windows' own, what the desktop program and every
// Windows user gets. The whole table in both directions (every one- and two-byte sequence read,
// every character of the Basic Multilingual Plane written) comes to one digest, which this test
// computes on Linux and, under Wine, on Windows; both must equal the digest of Windows' table.
#include <cstdint>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "code_page.h"
#include "hj212/utf8.h"

namespace {

// FNV-1a over the lines of the table, which it also writes to `table` for a look at a
// difference.
class TableDigest {
 public:
  explicit TableDigest(std::FILE* table) : table_(table) {}

  void Line(const std::string& line) {
    for (const char c : line + '\n') {
      digest_ = (digest_ ^ static_cast<unsigned char>(c)) * 0x100000001B3u;
    }
    if (table_ != nullptr) std::fprintf(table_, "%s\n", line.c_str());
  }
  std::uint64_t digest() const { return digest_; }

 private:
  std::FILE* table_;
  std::uint64_t digest_ = 0xCBF29CE484222325u;
};

std::string Hex(const std::string& bytes) {
  std::string text;
  char digits[4];
  for (const char c : bytes) {
    std::snprintf(digits, sizeof digits, " %02X", static_cast<unsigned char>(c));
    text += digits;
  }
  return text;
}

void Read(const std::string& bytes, TableDigest& table) {
  std::string utf8;
  if (FromCodePage(bytes, kGbkCodePage, utf8)) table.Line("read" + Hex(bytes) + " ->" + Hex(utf8));
}

TEST(CodePage936, IsWindowsTableOnEverySystem) {
  const std::string path = testing::TempDir() + "cp936-table.txt";
  std::FILE* file = std::fopen(path.c_str(), "wb");
  TableDigest table(file);
  for (unsigned b = 0; b < 0x100; ++b) Read(std::string(1, static_cast<char>(b)), table);
  for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
    for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
      Read({static_cast<char>(lead), static_cast<char>(trail)}, table);
    }
  }
  for (char32_t c = 0; c < 0x10000; ++c) {
    if (c >= 0xD800 && c < 0xE000) continue;  // surrogates, no characters
    std::string text;
    hj212::AppendUtf8(c, text);
    std::string bytes;
    std::size_t first_bad = 0;
    std::string reason;
    if (ToCodePage(text, kGbkCodePage, bytes, first_bad, reason)) {
      table.Line("write" + Hex(text) + " ->" + Hex(bytes));
    }
  }
  if (file != nullptr) std::fclose(file);
  // Windows' table as Wine's code page 936 gives it, read out once by this test under Wine.
  constexpr std::uint64_t kWindowsTable = 8066759504610532940u;
  EXPECT_EQ(table.digest(), kWindowsTable) << "the table is in " << path;
}

}  // namespace
