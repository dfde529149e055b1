// The fields of an HJ 212 data segment, read for people and for programs, never judged: a field
// the standard does not define, or one in a form it does not expect, is kept as it stands.
//
//   QN=20240501100000123;ST=22;CN=2011;PW=123456;MN=88888880000001;Flag=5;
//   CP=&&DataTime=20240501100000;a21026-Rtd=12.3,a21026-Flag=N;a21004-Rtd=40.5&&
//
// Fields are KEY=VALUE separated by ';'. The CP area runs from "CP=&&" to the last "&&" of the
// segment; inside it ';' separates groups and ',' the entries of a group, and an entry's key is a
// code and, after the first '-', a suffix (a21026-Rtd: pollutant a21026, real-time value).
// Every view points into the segment given.
#ifndef HJ212_FIELDS_H_
#define HJ212_FIELDS_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

struct Hj212Field {
  std::string_view key;    // what stands before the first '=', or the whole text without one
  std::string_view value;  // what follows the '='
  bool has_value = false;  // there is a '='
};

struct Hj212CpEntry {
  std::size_t group = 0;    // counts the ';'-separated groups of the CP area from 1
  std::string_view code;    // the key before its first '-', or the whole key
  std::string_view suffix;  // the key after its first '-'
  std::string_view value;
  bool has_value = false;
};

struct Hj212Fields {
  std::vector<Hj212Field> fields;  // in their order, CP among them with its area ("&&...&&") as
                                   // the value; empty ones between two ';' left out
  bool has_cp = false;
  std::vector<Hj212CpEntry> cp;  // the entries of the CP area in their order
};

Hj212Fields Hj212ReadFields(std::string_view segment);

// The value of the first field named `key` before the CP area, or nothing.
std::optional<std::string_view> Hj212FieldValue(std::string_view segment, std::string_view key);

// Flag: the edition of the standard in the bits above the lowest two; bit 0 asks for a reply,
// bit 1 says the data is split over several packets, each numbered by PNUM (how many) and PNO
// (which one).
struct Hj212Flag {
  std::uint32_t value = 0;
  std::uint32_t version() const { return value >> 2; }
  bool reply_wanted() const { return (value & 1) != 0; }
  bool split() const { return (value & 2) != 0; }
};

// The Flag value written in decimal digits, or nothing.
std::optional<Hj212Flag> Hj212ReadFlag(std::string_view value);

// "HJ/T 212-2005" for version 0, "HJ 212-2017" for 1, "HJ 212-2025" for 2; null for a version
// this library does not know, which is shown as its number and never rejected.
const char* Hj212EditionName(std::uint32_t version);

// Whether Flag and the packet numbers agree, as read from the fields before the CP area. A
// segment without Flag asks for nothing and is not split.
enum class Hj212SplitFault {
  kNone,
  kNumbersMissing,     // Flag says split, but PNUM or PNO is missing
  kNumbersUnexpected,  // PNUM or PNO is there, but Flag does not say split
};
struct Hj212SplitCheck {
  Hj212SplitFault fault = Hj212SplitFault::kNone;
  std::string_view flag;  // the Flag value as written, if there is one
  bool has_pnum = false;
  bool has_pno = false;
  // With kNumbersMissing: which of the missing ones stand after the CP area instead, where
  // they do not belong.
  bool pnum_after_cp = false;
  bool pno_after_cp = false;
};
Hj212SplitCheck Hj212CheckSplit(std::string_view segment);

// QN, the request number, is the time of the request to the millisecond: YYYYMMDDhhmmsszzz.
struct Hj212QnTime {
  int year, month, day, hour, minute, second, millisecond;
};
// The time QN gives, or nothing if it is not seventeen digits of a real date and time.
std::optional<Hj212QnTime> Hj212ReadQnTime(std::string_view qn);

#endif  // HJ212_FIELDS_H_
