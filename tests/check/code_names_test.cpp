// The names of the standard's codes: a lookup finds a code of the 2017 tables that two documents
// name alike and nothing else, and the translators' catalog gives each English name the Chinese
// name the table holds.
#include <fstream>
#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "hj212/code_names.h"

namespace {

constexpr std::uint32_t k2005 = 0, k2017 = 1, k2025 = 2;

TEST(CodeNames, NamesTheCodesThatTwoDocumentsNameAlike) {
  const struct {
    const char* code;
    const char* chinese;
  } cases[] = {
      {"a21026", "二氧化硫"},
      {"a34004", "PM2.5"},
      {"a01001", "温度"},
      {"LA", "噪声"},
  };
  for (const auto& c : cases) {
    const Hj212CodeName* name = Hj212FindCodeName(Hj212CodeKind::kPollutant, k2017, c.code);
    ASSERT_NE(name, nullptr) << c.code;
    EXPECT_STREQ(name->chinese, c.chinese);
  }
}

TEST(CodeNames, NamesNoCodeThatTwoDocumentsDoNotNameAlike) {
  const struct {
    Hj212CodeKind kind;
    std::uint32_t version;
    const char* code;
  } cases[] = {
      // Each named by one document only (docs/codes.md).
      {Hj212CodeKind::kSystem, k2017, "22"},
      {Hj212CodeKind::kCommand, k2017, "2011"},
      {Hj212CodeKind::kCommand, k2017, "9014"},
      {Hj212CodeKind::kPollutant, k2017, "a21005"},
      {Hj212CodeKind::kPollutant, k2017, "w01001"},
      // Named by none of the documents read.
      {Hj212CodeKind::kSystem, k2017, "32"},
      {Hj212CodeKind::kSystem, k2017, "91"},
      {Hj212CodeKind::kPollutant, k2017, "w01018"},
      {Hj212CodeKind::kCommand, k2017, "9011"},
      // A code of one table is not looked up in another.
      {Hj212CodeKind::kCommand, k2017, "32"},
      {Hj212CodeKind::kSystem, k2017, "2011"},
      // Codes that no table has.
      {Hj212CodeKind::kPollutant, k2017, "a99999"},
      {Hj212CodeKind::kSystem, k2017, "99"},
      // Near misses: a prefix, a longer code, another case, padding, nothing.
      {Hj212CodeKind::kCommand, k2017, "201"},
      {Hj212CodeKind::kCommand, k2017, "20110"},
      {Hj212CodeKind::kPollutant, k2017, "A21026"},
      {Hj212CodeKind::kPollutant, k2017, "a2102"},
      {Hj212CodeKind::kPollutant, k2017, "la"},
      {Hj212CodeKind::kSystem, k2017, " 32"},
      {Hj212CodeKind::kSystem, k2017, ""},
      // Other editions have no tables here: their codes stay unnamed.
      {Hj212CodeKind::kCommand, k2005, "2011"},
      {Hj212CodeKind::kSystem, k2025, "32"},
      {Hj212CodeKind::kPollutant, 3, "a21026"},
      {Hj212CodeKind::kPollutant, k2005, "a34004"},
  };
  for (const auto& c : cases) {
    const Hj212CodeName* name = Hj212FindCodeName(c.kind, c.version, c.code);
    SCOPED_TRACE(std::string("code \"") + c.code + "\", version " + std::to_string(c.version));
    EXPECT_EQ(name, nullptr) << name->english;
  }
}

// The lookup searches each table in halves: a code out of order, or listed twice, would not be
// found. An English name given to two codes would give both one translation in the catalog,
// which is keyed by the English.
TEST(CodeNames, EachTableIsInTheOrderOfItsCodesAndEachEnglishNameStandsOnce) {
  std::set<std::string> english;
  for (const Hj212CodeKind kind :
       {Hj212CodeKind::kSystem, Hj212CodeKind::kCommand, Hj212CodeKind::kPollutant}) {
    const Hj212CodeNames all = Hj212AllCodeNames(kind);
    for (std::size_t i = 0; i < all.count; ++i) {
      if (i > 0) {
        EXPECT_LT(all.names[i - 1].code, all.names[i].code);
      }
      EXPECT_EQ(Hj212FindCodeName(kind, 1, all.names[i].code), &all.names[i]);
      EXPECT_TRUE(english.insert(all.names[i].english).second) << all.names[i].english;
    }
  }
}

// The catalog's translations, msgid to msgstr, of entries on one line each as msgmerge
// --no-wrap writes them.
std::map<std::string, std::string> Catalog(const char* path) {
  std::ifstream in(path);
  std::map<std::string, std::string> translations;
  std::string line, msgid;
  const auto quoted = [](const std::string& text, std::size_t from) {
    return text.substr(from + 1, text.size() - from - 2);
  };
  while (std::getline(in, line)) {
    if (line.rfind("msgid \"", 0) == 0) msgid = quoted(line, 6);
    if (line.rfind("msgstr \"", 0) == 0) translations[msgid] = quoted(line, 7);
  }
  return translations;
}

// The catalog's entries for the names are the table's: on a difference, the test prints the
// entry as the table gives it, to stand in po/zh_CN.po.
TEST(CodeNames, TheCatalogTranslatesEachNameAsTheTableHasIt) {
  const std::map<std::string, std::string> catalog = Catalog(HJ212_CATALOG_SOURCE);
  ASSERT_FALSE(catalog.empty()) << HJ212_CATALOG_SOURCE;
  for (const Hj212CodeKind kind :
       {Hj212CodeKind::kSystem, Hj212CodeKind::kCommand, Hj212CodeKind::kPollutant}) {
    const Hj212CodeNames all = Hj212AllCodeNames(kind);
    for (std::size_t i = 0; i < all.count; ++i) {
      const Hj212CodeName& name = all.names[i];
      const auto found = catalog.find(name.english);
      const std::string translation = found != catalog.end() ? found->second : "";
      EXPECT_EQ(translation, name.chinese) << "#: check/code_names.cpp\nmsgid \"" << name.english
                                           << "\"\nmsgstr \"" << name.chinese << "\"\n";
    }
  }
}

}  // namespace
