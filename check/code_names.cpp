#include "hj212/code_names.h"

#include <algorithm>
#include <iterator>

#include "hj212/translation.h"

namespace {

// The air quality parameters that two articles list alike, each with a packet of ST=22:
// "什么是环保HJ212协议?" (mynw.cn) and "污染物在线自动监控(监测)系统数据传输标准 (HJ212-2017)-
// 空气质量监测数据包构造" (cnblogs.com), docs/codes.md.
constexpr Hj212CodeName kPollutants[] = {
    {"LA", "噪声", Hj212TextLater("noise (LA)")},
    {"a01001", "温度", Hj212TextLater("temperature")},
    {"a01002", "湿度", Hj212TextLater("humidity")},
    {"a01006", "气压", Hj212TextLater("air pressure")},
    {"a01007", "风速", Hj212TextLater("wind speed")},
    {"a01008", "风向", Hj212TextLater("wind direction")},
    {"a21004", "二氧化氮", Hj212TextLater("nitrogen dioxide (NO2)")},
    {"a21026", "二氧化硫", Hj212TextLater("sulfur dioxide (SO2)")},
    {"a34001", "TSP扬尘", Hj212TextLater("total suspended particulates (TSP)")},
    {"a34002", "PM10", Hj212TextLater("PM10")},
    {"a34004", "PM2.5", Hj212TextLater("PM2.5")},
};

constexpr std::uint32_t kEdition2017 = 1;

}  // namespace

// The tables of HJ 212-2017, as far as documents name their codes: a code is named here only
// where two independent documents (the standard and an article, a platform's connection notes or
// a data logger's manual, or two of those) show it with the same meaning; docs/codes.md lists the
// documents read and what each one names. None names a system or command code that another
// names too. An entry gives the Chinese name the documents give and an English one of this
// project's, marked Hj212TextLater("...") (hj212/translation.h) for the translators' catalog,
// whose entry holds the Chinese (tests/check/code_names_test.cpp holds the two equal); each
// table is in the order of its codes.
Hj212CodeNames Hj212AllCodeNames(Hj212CodeKind kind) {
  if (kind == Hj212CodeKind::kPollutant) return {kPollutants, std::size(kPollutants)};
  return {nullptr, 0};
}

// --explain looks up every code of every packet, most of them not in the table: the tables are
// in the order of their codes, and a search of them in halves keeps the lookups to a few per
// code.
const Hj212CodeName* Hj212FindCodeName(Hj212CodeKind kind, std::uint32_t version,
                                       std::string_view code) {
  if (version != kEdition2017) return nullptr;
  const Hj212CodeNames all = Hj212AllCodeNames(kind);
  const Hj212CodeName* end = all.names + all.count;
  const Hj212CodeName* found = std::lower_bound(
      all.names, end, code,
      [](const Hj212CodeName& name, std::string_view wanted) { return name.code < wanted; });
  return found != end && code == found->code ? found : nullptr;
}
