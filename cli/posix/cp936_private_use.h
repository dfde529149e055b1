// The characters of Windows' code page 936 that glibc's CP936 lacks: the cells that GBK leaves
// to users and the ones it leaves empty, which Windows maps to the private use area in rows
// (U+E000 to U+E864), and U+F8F5, which Windows writes as the single byte 0xFF but does not
// read back. Windows' code page is what the desktop program and every Windows user gets, so
// hj212crc on Linux gives the same bytes and characters (tests/cli/code_page_936_test.cpp
// compares the whole table on both systems). The rows are Windows' own conversion, read out
// under Wine.
#ifndef HJ212_CLI_POSIX_CP936_PRIVATE_USE_H_
#define HJ212_CLI_POSIX_CP936_PRIVATE_USE_H_

#include <cstdint>
#include <optional>

struct Cp936PrivateRow {
  std::uint16_t first, last;  // two bytes, lead and trail, of one lead byte
  std::uint16_t character;    // that of `first`; the others follow in order
};

inline constexpr Cp936PrivateRow kCp936PrivateRows[] = {
    {0xA140, 0xA17E, 0xE4C6}, {0xA180, 0xA1A0, 0xE505}, {0xA240, 0xA27E, 0xE526},
    {0xA280, 0xA2A0, 0xE565}, {0xA2AB, 0xA2B0, 0xE766}, {0xA2E3, 0xA2E4, 0xE76C},
    {0xA2EF, 0xA2F0, 0xE76E}, {0xA2FD, 0xA2FE, 0xE770}, {0xA340, 0xA37E, 0xE586},
    {0xA380, 0xA3A0, 0xE5C5}, {0xA440, 0xA47E, 0xE5E6}, {0xA480, 0xA4A0, 0xE625},
    {0xA4F4, 0xA4FE, 0xE772}, {0xA540, 0xA57E, 0xE646}, {0xA580, 0xA5A0, 0xE685},
    {0xA5F7, 0xA5FE, 0xE77D}, {0xA640, 0xA67E, 0xE6A6}, {0xA680, 0xA6A0, 0xE6E5},
    {0xA6B9, 0xA6C0, 0xE785}, {0xA6D9, 0xA6DF, 0xE78D}, {0xA6EC, 0xA6ED, 0xE794},
    {0xA6F3, 0xA6F3, 0xE796}, {0xA6F6, 0xA6FE, 0xE797}, {0xA740, 0xA77E, 0xE706},
    {0xA780, 0xA7A0, 0xE745}, {0xA7C2, 0xA7D0, 0xE7A0}, {0xA7F2, 0xA7FE, 0xE7AF},
    {0xA896, 0xA8A0, 0xE7BC}, {0xA8BC, 0xA8BC, 0xE7C7}, {0xA8BF, 0xA8BF, 0xE7C8},
    {0xA8C1, 0xA8C4, 0xE7C9}, {0xA8EA, 0xA8FE, 0xE7CD}, {0xA958, 0xA958, 0xE7E2},
    {0xA95B, 0xA95B, 0xE7E3}, {0xA95D, 0xA95F, 0xE7E4}, {0xA989, 0xA995, 0xE7E7},
    {0xA997, 0xA9A3, 0xE7F4}, {0xA9F0, 0xA9FE, 0xE801}, {0xAAA1, 0xAAFE, 0xE000},
    {0xABA1, 0xABFE, 0xE05E}, {0xACA1, 0xACFE, 0xE0BC}, {0xADA1, 0xADFE, 0xE11A},
    {0xAEA1, 0xAEFE, 0xE178}, {0xAFA1, 0xAFFE, 0xE1D6}, {0xD7FA, 0xD7FE, 0xE810},
    {0xF8A1, 0xF8FE, 0xE234}, {0xF9A1, 0xF9FE, 0xE292}, {0xFAA1, 0xFAFE, 0xE2F0},
    {0xFBA1, 0xFBFE, 0xE34E}, {0xFCA1, 0xFCFE, 0xE3AC}, {0xFDA1, 0xFDFE, 0xE40A},
    {0xFE50, 0xFE7E, 0xE815}, {0xFE80, 0xFEA0, 0xE844}, {0xFEA1, 0xFEFE, 0xE468}};

// The character of the two bytes `lead` `trail`, if they are one of those.
inline std::optional<char32_t> Cp936PrivateCharacter(std::uint8_t lead, std::uint8_t trail) {
  const unsigned bytes = static_cast<unsigned>(lead) << 8 | trail;
  for (const Cp936PrivateRow& row : kCp936PrivateRows) {
    if (bytes >= row.first && bytes <= row.last) return row.character + (bytes - row.first);
  }
  return std::nullopt;
}

// The bytes of `character`, one or two (big-endian in the result), if it is one of those.
inline std::optional<std::uint16_t> Cp936PrivateBytes(char32_t character) {
  if (character == 0xF8F5) return 0xFF;
  for (const Cp936PrivateRow& row : kCp936PrivateRows) {
    const unsigned count = row.last - row.first + 1u;
    if (character >= row.character && character < row.character + count) {
      return static_cast<std::uint16_t>(row.first + (character - row.character));
    }
  }
  return std::nullopt;
}

#endif  // HJ212_CLI_POSIX_CP936_PRIVATE_USE_H_
