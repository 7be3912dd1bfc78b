// The localization service: current language, fallbacks with one warning each, table faults,
// right-to-left texts, and the game's own starter table.
#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/text/Bidi.h"
#include "platform/text/Localization.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

using namespace platform;

namespace {

// The gaps drive the fallback tests: "Hello" has only an English text, "Secret" only a Spanish
// one. The third term contains quotes and a comma, and its Spanish text a line break, so that
// record takes two lines of the table.
constexpr const char* kTable =
    "Term,English,Spanish,Arabic\n"
    "Level,Level,Nivel,\xD8\xA7\xD9\x84\xD9\x85\xD8\xB3\xD8\xAA\xD9\x88\xD9\x89 3\n"
    "Hello,Hello,,\n"
    "\"Say \"\"hi\"\", Zada\",\"Say \"\"hi\"\", Zada\",\"Di \"\"hola\"\",\nZada\",\n"
    "Secret,,Secreto,\n";

// GoogleTest builds a new fixture object for each test, so a language set or a table merged in one
// test does not carry over into the texts of the next.
class LocalizationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Keeps expected warnings out of the test output; LogCapture still receives them. TearDown
    // turns the output on again for the tests that follow.
    log::set_stderr(false);
    ASSERT_TRUE(texts.load_csv(kTable, "test.csv"));
    // Tests count the captured lines exactly, so anything logged while loading the table must not
    // be included.
    captured.clear();
  }
  void TearDown() override { log::set_stderr(true); }

  // Declared before texts, so it is built first and destroyed last.
  LogCapture captured;
  Localization texts;
};

TEST_F(LocalizationTest, TranslatesIntoTheCurrentLanguage) {
  EXPECT_EQ(texts.language(), "English");
  EXPECT_EQ(texts.translate("Level"), "Level");
  texts.set_language("Spanish");
  EXPECT_EQ(texts.language(), "Spanish");
  EXPECT_EQ(texts.translate("Level"), "Nivel");
  // The term is asked for in its parsed form, with single quotes marks where the table doubles
  // them.
  EXPECT_EQ(texts.translate("Say \"hi\", Zada"), "Di \"hola\",\nZada");
  texts.set_language("");
  EXPECT_EQ(texts.language(), "English");
  // Lookups that find their text, and changes to a language the table has, must log nothing.
  EXPECT_EQ(captured.lines().size(), 0u);
}

TEST_F(LocalizationTest, FallsBackToEnglishThenToTheTermWithOneWarningPerTermAndLanguage) {
  texts.set_language("Spanish");
  // Interface code may ask for the same term every frame. Six calls here fall back, yet only two
  // warnings may result, one per term.
  for (int frame = 0; frame < 3; ++frame) {
    EXPECT_EQ(texts.translate("Hello"), "Hello");
    EXPECT_EQ(texts.translate("Nowhere"), "Nowhere");
  }
  EXPECT_EQ(captured.count(LogLevel::Warning), 2u);
  EXPECT_TRUE(
      captured.contains(LogLevel::Warning, "no \"Spanish\" text for the term \"Hello\"; the English text is shown"));
  EXPECT_TRUE(captured.contains(LogLevel::Warning,
                                "no \"Spanish\" or English text for the term \"Nowhere\"; the term itself is shown"));

  // The same term in another language is a new fallback, reported once again.
  texts.set_language("English");
  EXPECT_EQ(texts.translate("Secret"), "Secret");
  EXPECT_EQ(texts.translate("Secret"), "Secret");
  EXPECT_TRUE(
      captured.contains(LogLevel::Warning, "no English text for the term \"Secret\"; the term itself is shown"));
  // Two warnings from Spanish and one for "Secret": its repeated lookup adds none, and neither
  // does the change of language.
  EXPECT_EQ(captured.count(LogLevel::Warning), 3u);
}

TEST_F(LocalizationTest, UnknownLanguageShowsEnglishAndSaysSo) {
  texts.set_language("Klingon");
  // The warning comes from set_language itself, before any lookup. The unknown name is still kept
  // as the current language, since the later fallback warning names "Klingon".
  EXPECT_TRUE(captured.contains(LogLevel::Warning, "no texts for the language \"Klingon\""));
  EXPECT_EQ(texts.translate("Level"), "Level");
  EXPECT_TRUE(captured.contains(LogLevel::Warning, "no \"Klingon\" text for the term \"Level\""));
}

TEST_F(LocalizationTest, RightToLeftLanguageGetsVisualOrder) {
  texts.set_language("Arabic");
  EXPECT_TRUE(texts.is_right_to_left());
  // lookup gives the text in its stored logical order; only translate reorders it for display.
  const std::string logical = *texts.lookup("Level", "Arabic");
  const std::string shown = texts.translate("Level");
  EXPECT_EQ(shown, prepare_rtl(logical));
  EXPECT_NE(shown, logical);
  // The digit and the space are one byte each in UTF-8, so two bytes cover both.
  EXPECT_EQ(shown.substr(0, 2), "3 ");  // the number stands at the left of the right-to-left word
  // A second call must not reorder a text that is already in visual order.
  EXPECT_EQ(texts.translate("Level"), shown);
  // An English fallback in an Arabic interface is shown as it is, left to right.
  EXPECT_EQ(texts.translate("Hello"), "Hello");
}

TEST_F(LocalizationTest, MalformedTableNamesFileAndLineAndKeepsTheRowsBefore) {
  // A separate table, so that only rows from the broken text can answer the lookups; its log lines
  // still arrive in captured.
  Localization fresh;
  EXPECT_FALSE(fresh.load_csv("Term,English\nOne,One\nTwo,\"Two\nThree,Three\n", "content/text/broken.csv"));
  const auto lines = captured.lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].level, LogLevel::Error);
  EXPECT_EQ(lines[0].text,
            "\"content/text/broken.csv\" line 3: a quoted field that is never closed; the rows from there on are not "
            "loaded");
  EXPECT_EQ(fresh.lookup("One", "English"), std::optional<std::string>("One"));
  EXPECT_FALSE(fresh.lookup("Two", "English").has_value());
  EXPECT_FALSE(fresh.lookup("Three", "English").has_value());
}

TEST_F(LocalizationTest, TablesMergeAndOddRowsAreReported) {
  // The header has spaces around its names and another column order than the first table; columns
  // are matched by their trimmed names. Odd rows only cause warnings, so loading still succeeds.
  EXPECT_TRUE(
      texts.load_csv(" Term , Russian ,English\nLevel,\xD0\xA3\xD1\x80\xD0\xBE\xD0\xB2\xD0\xB5\xD0\xBD\xD1\x8C,"
                     "Stage,extra\n,orphan\n",
                     "more.csv"));
  EXPECT_TRUE(texts.has_language("Russian"));
  EXPECT_EQ(texts.lookup("Level", "Spanish"), std::optional<std::string>("Nivel"));
  // The later table wins: "Stage" replaces "Level" in English, while the Spanish text, absent from
  // this table, stays.
  EXPECT_EQ(texts.lookup("Level", "English"), std::optional<std::string>("Stage"));
  EXPECT_TRUE(
      captured.contains(LogLevel::Warning, "\"more.csv\" line 2: term \"Level\" already has a text in English"));
  EXPECT_TRUE(captured.contains(LogLevel::Warning, "\"more.csv\" line 2: 4 fields but the header names 3 columns"));
  EXPECT_TRUE(captured.contains(LogLevel::Warning, "\"more.csv\" line 3: a row without a term"));
}

TEST_F(LocalizationTest, MissingFileIsOneErrorLine) {
  EXPECT_FALSE(texts.load_file("/nonexistent/texts.csv"));
  EXPECT_EQ(captured.count(LogLevel::Error), 1u);
  EXPECT_TRUE(captured.contains(LogLevel::Error, "\"/nonexistent/texts.csv\""));
}

TEST(LocalizationContent, StarterTableHasLevelInElevenLanguages) {
  log::set_stderr(false);
  LogCapture captured;
  World world;
  Localization texts(world);
  // Building the service with a world registers it there, so other code finds this same object.
  EXPECT_EQ(&world.service<Localization>(), &texts);
  const std::filesystem::path folder = std::filesystem::path(ZR_SOURCE_DIR) / "content" / "text";
  std::size_t tables = 0;
  // Each comparison adds 0 or 1, which counts the .csv files directly in the folder. A table added
  // later is therefore checked without a change here.
  for (const auto& entry : std::filesystem::directory_iterator(folder)) tables += entry.path().extension() == ".csv";
  EXPECT_EQ(texts.load_folder(folder), tables);
  const char* languages[] = {"English", "Spanish",  "Portuguese", "Russian", "French", "German",
                             "Italian", "Japanese", "Korean",     "Chinese", "Arabic"};
  for (const char* language : languages) {
    SCOPED_TRACE(language);
    texts.set_language(language);
    const auto logical = texts.lookup("Level", language);
    ASSERT_TRUE(logical.has_value());
    // Arabic is the one language in the list that is reordered; the others must come out exactly
    // as stored.
    EXPECT_EQ(texts.translate("Level"), is_right_to_left_language(language) ? prepare_rtl(*logical) : *logical);
  }
  EXPECT_EQ(texts.lookup("Level", "Portuguese"), std::optional<std::string>("N\xC3\xADvel"));
  // Also rules out duplicate terms, rows of the wrong length and fallbacks in the game's own
  // tables, as each of those would log a warning.
  EXPECT_TRUE(captured.lines().empty());
  log::set_stderr(true);
}

}  // namespace
