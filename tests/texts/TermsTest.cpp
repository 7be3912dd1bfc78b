// Every term of the game's tables in every language of the device-language table, no term given
// twice, and every story line's term present.
#include "platform/device/Log.h"
#include "platform/text/Csv.h"
#include "tests/texts/TextTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

namespace game {
namespace {

using platform::LogLevel;

// The terms, from the tables themselves.
std::set<std::string> table_terms() {
  std::set<std::string> terms;
  for (const auto& entry : std::filesystem::directory_iterator(test::content_folder() / "text")) {
    if (entry.path().extension() != ".csv") continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    const platform::CsvTable parsed = platform::parse_csv(text.str());
    EXPECT_FALSE(parsed.error) << entry.path();
    for (std::size_t r = 1; r < parsed.rows.size(); ++r) terms.insert(parsed.rows[r].fields.front());
  }
  return terms;
}

TEST(GameTexts, EveryTermHasATextInEveryLanguage) {
  platform::log::set_stderr(false);
  platform::LogCapture captured;
  platform::Localization texts;
  const std::size_t tables = texts.load_folder(test::content_folder() / "text");
  EXPECT_GE(tables, 4u);
  // A term in two tables, or a broken table, says so in the log.
  EXPECT_EQ(captured.count(LogLevel::Warning) + captured.count(LogLevel::Error), 0u);
  for (const auto& line : captured.lines()) ADD_FAILURE() << line.text;
  for (std::string_view language : test::kLanguages) EXPECT_TRUE(texts.has_language(language)) << language;
  EXPECT_EQ(texts.languages().size(), test::kLanguages.size());
  EXPECT_GE(texts.term_count(), 100u);

  const std::set<std::string> terms = table_terms();
  EXPECT_EQ(terms.size(), texts.term_count());
  for (const std::string& term : terms) {
    for (std::string_view language : test::kLanguages) {
      const auto text = texts.lookup(term, language);
      EXPECT_TRUE(text && !text->empty()) << term << " has no " << language << " text";
    }
  }
  platform::log::set_stderr(true);
}

// Chinese is written without spaces and its lines break between any two characters, so a space
// would only show as a gap in the middle of a sentence.
TEST(GameTexts, ChineseTextsHaveNoSpaces) {
  platform::log::set_stderr(false);
  platform::Localization texts;
  texts.load_folder(test::content_folder() / "text");
  platform::log::set_stderr(true);
  for (const std::string& term : table_terms()) {
    const auto text = texts.lookup(term, "Chinese");
    ASSERT_TRUE(text) << term;
    EXPECT_EQ(text->find(' '), std::string::npos) << term << ": \"" << *text << "\"";
  }
}

TEST(GameTexts, StoryIsToldOverAboutTwentyLevelsByItsThreeSpeakers) {
  const StoryTable story = test::game_story();
  ASSERT_FALSE(story.empty()) << "content/story/dialogs.json could not be read";
  EXPECT_GE(story.size(), 18u);
  EXPECT_LE(story.size(), 25u);
  platform::Localization texts;
  platform::log::set_stderr(false);
  texts.load_folder(test::content_folder() / "text");
  platform::log::set_stderr(true);
  std::set<Character> speakers;
  std::set<DialogCounter> kinds;
  for (const auto& [index, lines] : story) {
    EXPECT_LT(index, 100) << "story lines for a level outside the catalogue";
    ASSERT_FALSE(lines.empty()) << index;
    // The presenter shows a level's first line at once; it should be the one that opens the scene.
    EXPECT_EQ(lines.front().dialogCounter, DialogCounter::Step) << index;
    for (const dlg& line : lines) {
      speakers.insert(line.character);
      kinds.insert(line.dialogCounter);
      EXPECT_TRUE(texts.lookup(*line.text, "English")) << "story term " << *line.text << " is in no table";
    }
  }
  EXPECT_EQ(speakers, (std::set<Character>{Character::Dore, Character::Dare, Character::Zezad}));
  EXPECT_EQ(kinds, (std::set<DialogCounter>{DialogCounter::Step, DialogCounter::Delay}));
}

}  // namespace
}  // namespace game
