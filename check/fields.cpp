#include "hj212/fields.h"

#include <algorithm>

namespace {

constexpr std::string_view kCpOpening = "CP=&&";
constexpr std::string_view kCpClosing = "&&";

// Calls visit(field) for each non-empty field that `separator` ends in `text`.
template <typename Visit>
void ForEachPart(std::string_view text, char separator, Visit visit) {
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = std::min(text.find(separator, start), text.size());
    if (end > start) visit(text.substr(start, end - start));
    start = end + 1;
  }
}

// Calls visit(field) for each field before the CP area, and returns where the CP field starts,
// or the segment's size if it has none.
template <typename Visit>
std::size_t ForEachHeadField(std::string_view segment, Visit visit) {
  std::size_t start = 0;
  while (start < segment.size()) {
    const std::size_t end = std::min(segment.find(';', start), segment.size());
    const std::string_view field = segment.substr(start, end - start);
    if (field.substr(0, kCpOpening.size()) == kCpOpening) return start;
    if (!field.empty()) visit(field);
    start = end + 1;
  }
  return segment.size();
}

Hj212Field Field(std::string_view text) {
  const std::size_t equals = text.find('=');
  if (equals == std::string_view::npos) return {text, {}, false};
  return {text.substr(0, equals), text.substr(equals + 1), true};
}

Hj212CpEntry CpEntry(std::size_t group, std::string_view text) {
  const Hj212Field field = Field(text);
  const std::size_t dash = field.key.find('-');
  Hj212CpEntry entry{group, field.key, {}, field.value, field.has_value};
  if (dash != std::string_view::npos) {
    entry.code = field.key.substr(0, dash);
    entry.suffix = field.key.substr(dash + 1);
  }
  return entry;
}

void ReadCpArea(std::string_view area, Hj212Fields& read) {
  std::size_t group = 0;
  ForEachPart(area, ';', [&](std::string_view text) {
    ++group;
    ForEachPart(text, ',',
                [&](std::string_view entry) { read.cp.push_back(CpEntry(group, entry)); });
  });
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int Number(std::string_view digits) {
  int value = 0;
  for (const char c : digits) value = value * 10 + (c - '0');
  return value;
}

int DaysIn(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

}  // namespace

Hj212Fields Hj212ReadFields(std::string_view segment) {
  Hj212Fields read;
  const auto keep = [&](std::string_view text) { read.fields.push_back(Field(text)); };
  const std::size_t cp = ForEachHeadField(segment, keep);
  if (cp == segment.size()) return read;
  read.has_cp = true;
  const std::size_t open = cp + kCpOpening.size();
  std::size_t close = segment.rfind(kCpClosing);
  if (close < open) close = segment.size();  // not closed: the area runs to the end
  const std::size_t area_end = std::min(close + kCpClosing.size(), segment.size());
  read.fields.push_back({"CP", segment.substr(cp + 3, area_end - (cp + 3)), true});
  ReadCpArea(segment.substr(open, close - open), read);
  ForEachPart(segment.substr(area_end), ';', keep);
  return read;
}

std::optional<std::string_view> Hj212FieldValue(std::string_view segment, std::string_view key) {
  std::optional<std::string_view> value;
  ForEachHeadField(segment, [&](std::string_view text) {
    const Hj212Field field = Field(text);
    if (!value && field.has_value && field.key == key) value = field.value;
  });
  return value;
}

std::optional<Hj212Flag> Hj212ReadFlag(std::string_view value) {
  if (value.empty() || value.size() > 9 || !std::all_of(value.begin(), value.end(), IsDigit)) {
    return std::nullopt;
  }
  return Hj212Flag{static_cast<std::uint32_t>(Number(value))};
}

const char* Hj212EditionName(std::uint32_t version) {
  switch (version) {
    case 0:
      return "HJ/T 212-2005";
    case 1:
      return "HJ 212-2017";
    case 2:
      return "HJ 212-2025";
    default:
      return nullptr;
  }
}

Hj212SplitCheck Hj212CheckSplit(std::string_view segment) {
  Hj212SplitCheck check;
  bool has_flag = false;
  ForEachHeadField(segment, [&](std::string_view text) {
    const Hj212Field field = Field(text);
    if (!field.has_value) return;
    if (field.key == "Flag" && !has_flag) {
      has_flag = true;
      check.flag = field.value;
    }
    check.has_pnum = check.has_pnum || field.key == "PNUM";
    check.has_pno = check.has_pno || field.key == "PNO";
  });
  const std::optional<Hj212Flag> flag = Hj212ReadFlag(check.flag);
  const bool split = flag && flag->split();
  if (split && !(check.has_pnum && check.has_pno)) {
    check.fault = Hj212SplitFault::kNumbersMissing;
    const Hj212Fields fields = Hj212ReadFields(segment);
    bool after_cp = false;
    for (const Hj212Field& field : fields.fields) {
      if (after_cp && field.has_value) {
        check.pnum_after_cp = check.pnum_after_cp || (!check.has_pnum && field.key == "PNUM");
        check.pno_after_cp = check.pno_after_cp || (!check.has_pno && field.key == "PNO");
      }
      after_cp = after_cp || (fields.has_cp && field.key == "CP");
    }
  }
  if (!split && (check.has_pnum || check.has_pno)) {
    check.fault = Hj212SplitFault::kNumbersUnexpected;
  }
  return check;
}

std::optional<Hj212QnTime> Hj212ReadQnTime(std::string_view qn) {
  if (qn.size() != 17 || !std::all_of(qn.begin(), qn.end(), IsDigit)) return std::nullopt;
  const Hj212QnTime t{Number(qn.substr(0, 4)), Number(qn.substr(4, 2)),  Number(qn.substr(6, 2)),
                      Number(qn.substr(8, 2)), Number(qn.substr(10, 2)), Number(qn.substr(12, 2)),
                      Number(qn.substr(14, 3))};
  if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > DaysIn(t.year, t.month)) {
    return std::nullopt;
  }
  if (t.hour > 23 || t.minute > 59 || t.second > 59) return std::nullopt;
  return t;
}
