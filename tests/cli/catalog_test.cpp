// The catalog as hj212crc.exe reads it (mo_catalog.h) and its choice of language
// (message_language.h), held to what GNU gettext does with the same compiled catalog and the
// same variables: the Windows build shows what the Linux build shows.
#include <gtest/gtest.h>
#include <libintl.h>

#include <clocale>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "message_language.h"
#include "mo_catalog.h"

namespace {

constexpr char kDomain[] = "hj212crc";
constexpr char kText[] = "no packets found";

std::string CatalogBytes() {
  std::ifstream file(HJ212_CATALOG_DIR "/zh_CN/LC_MESSAGES/hj212crc.mo", std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Every English text of the catalog, read from the catalog itself.
std::vector<std::string> Originals(const std::string& bytes) {
  const auto word = [&](std::size_t at) {
    std::uint32_t w = 0;
    for (int i = 3; i >= 0; --i) w = w << 8 | static_cast<std::uint8_t>(bytes[at + i]);
    return w;
  };
  std::vector<std::string> originals;
  for (std::uint32_t i = 1; i < word(8); ++i) {  // entry 0 is the header
    const std::size_t at = word(12) + i * 8;
    originals.emplace_back(bytes.substr(word(at + 4), word(at)));
  }
  return originals;
}

const char* Gettext(const char* english) {
  bindtextdomain(kDomain, HJ212_CATALOG_DIR);
  bind_textdomain_codeset(kDomain, "UTF-8");
  return dgettext(kDomain, english);
}

class LocaleVariables : public ::testing::Test {
 protected:
  static constexpr const char* kNames[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
  void SetUp() override {
    for (const char* name : kNames) unsetenv(name);
  }
  void TearDown() override {
    for (const char* name : kNames) unsetenv(name);
    std::setlocale(LC_MESSAGES, "C");
  }
};

}  // namespace

TEST(MoCatalog, FindsWhatGettextFindsForEveryText) {
  const std::string bytes = CatalogBytes();
  ASSERT_FALSE(bytes.empty());
  const MoCatalog catalog(bytes);
  setenv("LANGUAGE", "zh_CN", 1);
  ASSERT_NE(std::setlocale(LC_MESSAGES, "zh_CN.UTF-8"), nullptr) << "needs LOCPATH";
  const std::vector<std::string> originals = Originals(bytes);
  ASSERT_GT(originals.size(), 100u);
  for (const std::string& english : originals) {
    const char* found = catalog.Find(english.c_str());
    ASSERT_NE(found, nullptr) << english;
    EXPECT_STREQ(found, Gettext(english.c_str())) << english;
  }
  EXPECT_EQ(catalog.Find("a text nobody wrote"), nullptr);
  EXPECT_EQ(catalog.Find(""), nullptr);  // the header is no translation
  std::setlocale(LC_MESSAGES, "C");
  unsetenv("LANGUAGE");
}

TEST(MoCatalog, TranslatesNothingFromBytesThatAreNoCatalog) {
  const std::string bytes = CatalogBytes();
  for (const std::string& broken :
       {std::string(), std::string("not a catalog at all"), bytes.substr(0, 24),
        bytes.substr(0, bytes.size() / 2), std::string(20, '\xFF')}) {
    EXPECT_EQ(MoCatalog(broken).Find(kText), nullptr) << broken.size();
  }
}

// Each row: the variables, and whether gettext, in a zh_CN locale built for the tests, gives
// the Chinese text.
TEST_F(LocaleVariables, ChooseAsGettextChooses) {
  struct Row {
    const char* language;
    const char* lc_all;
    const char* lc_messages;
    const char* lang;
  };
  const Row rows[] = {
      {nullptr, "zh_CN.UTF-8", nullptr, nullptr},
      {nullptr, nullptr, "zh_CN.UTF-8", nullptr},
      {nullptr, nullptr, nullptr, "zh_CN.UTF-8"},
      {nullptr, "C.UTF-8", nullptr, "zh_CN.UTF-8"},  // LC_ALL before LANG
      {nullptr, "C", "zh_CN.UTF-8", nullptr},
      {nullptr, "", "zh_CN.UTF-8", nullptr},  // an empty variable is not set
      {"en", nullptr, nullptr, "zh_CN.UTF-8"},
      {"zh_CN", nullptr, nullptr, "C.UTF-8"},
      {"zh_CN", nullptr, nullptr, "C"},  // the C locale is English whatever LANGUAGE says
      {"fr:zh_CN", nullptr, nullptr, "zh_CN.UTF-8"},
      {"C:zh_CN", nullptr, nullptr, "zh_CN.UTF-8"},
      {"zh_TW", nullptr, nullptr, "zh_CN.UTF-8"},
      {"zh", nullptr, nullptr, "zh_CN.UTF-8"},
      {"zh_CN.GB18030", nullptr, nullptr, "zh_CN.UTF-8"},
  };
  for (const Row& row : rows) {
    const auto set = [](const char* name, const char* value) {
      if (value != nullptr)
        setenv(name, value, 1);
      else
        unsetenv(name);
    };
    set("LANGUAGE", row.language);
    set("LC_ALL", row.lc_all);
    set("LC_MESSAGES", row.lc_messages);
    set("LANG", row.lang);
    const std::string where = std::string("LANGUAGE=") + (row.language ? row.language : "-") +
                              " LC_ALL=" + (row.lc_all ? row.lc_all : "-") +
                              " LC_MESSAGES=" + (row.lc_messages ? row.lc_messages : "-") +
                              " LANG=" + (row.lang ? row.lang : "-");
    ASSERT_NE(std::setlocale(LC_MESSAGES, ""), nullptr) << where << ": needs LOCPATH";
    const bool gettext_chinese = std::string(Gettext(kText)) != kText;
    const auto variable = [](const char* name) -> const char* { return std::getenv(name); };
    EXPECT_EQ(WantsSimplifiedChinese(variable, false), gettext_chinese) << where;
  }
}

TEST_F(LocaleVariables, TheSystemDecidesWhenNoVariableIsSet) {
  const auto variable = [](const char* name) -> const char* { return std::getenv(name); };
  EXPECT_TRUE(WantsSimplifiedChinese(variable, true));
  EXPECT_FALSE(WantsSimplifiedChinese(variable, false));
  setenv("LANGUAGE", "en", 1);
  EXPECT_FALSE(WantsSimplifiedChinese(variable, true));
}
