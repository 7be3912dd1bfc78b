// Level authoring: the index in an object name, the entry it fills, names that fill none, the
// catalogue made from a folder of level files, and the story table applied to it.
#include "game/state/LevelCatalogue.h"
#include "game/state/StoryFile.h"
#include "game/state/TileEditor.h"
#include "tests/setup/SetupFixture.h"

#include <fstream>
#include <optional>
#include <string>

namespace game {
namespace {

using platform::LogLevel;

// Drives the step that turns an editor object in the world into a catalogue entry. A test gives an
// object its name and settings, runs one frame, then reads GameManager::AA().levels, where the
// entry at the name's index should hold those settings. author_levels reaches the same catalogue
// from a folder of JSON files and a StoryTable, so its levels are read after a frame too. The
// catalogue is global state and is sized before anything is authored; refused names show up in the
// captured log. The name and story parsers are tested on strings alone, without a world.
class TileEditorTest : public test::SetupFixture {
 protected:
  void SetUp() override {
    SetupFixture::SetUp();
    // Has to follow the base SetUp, which replaces the whole GameAA and would drop the new size.
    // Ten entries make 0 to 9 the valid indexes, and the tests below count on that.
    GameManager::AA().levels.resize(10);
  }
  TileEditor& editor(const std::string& name) { return world().create(name).add_component<TileEditor>(); }
  // The levels folder must exist first, since ofstream creates no directories and a failed open
  // would pass unnoticed here. The temporary stream closes at the end of the statement, so the
  // file is complete before it is read.
  void write(const std::string& file, const std::string& text) {
    std::ofstream(scratch_.path() / "levels" / file) << text;
  }
};

TEST(TileEditorIndex, TheSecondPieceOfTheNameIsTheIndex) {
  struct Case {
    const char* name;
    std::optional<int> index;
  };
  // An empty {} means no index. The piece must be digits alone, so a sign, a space or a trailing
  // letter refuses it, while a leading zero is fine and a third piece is ignored. "Level2--7" has
  // an empty second piece, and 99999999999 does not fit an int.
  const Case cases[] = {
      {"Level2-7", 7},          {"Level1-0", 0},   {"Level3-37", 37},          {"Level2-07", 7},  {"Level2-7-b", 7},
      {"Level2", std::nullopt}, {"Level2-", {}},   {"Level2-x", {}},           {"Level2-7a", {}}, {"Level2- 7", {}},
      {"Level2-+7", {}},        {"Level2--7", {}}, {"Level2-99999999999", {}}, {"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TileEditor::IndexOf(c.name), c.index);
  }
}

TEST_F(TileEditorTest, FillsTheEntryOfItsIndexWithItsSettings) {
  TileEditor& e = editor("Level2-7");
  e.solveTime = 42.5f;
  e.isLiftOn = true;
  e.isStarMode = true;
  e.camPosition = {1.0f, 8.0f, -3.0f};
  e.fieldOfView = 30.0f;
  e.fogDistance = {12.0f, 20.0f};
  e.environment = EnvType::Environment4;
  e.tiles = {{TileType::StartRight, {0, 0, 0}}, {TileType::EndLeft, {2, 0, 0}, false, true}};
  e.hints = {{MoveDir::Right}, {MoveDir::Up}, {MoveDir::Left}};
  e.dialogs = {{Character::Zezad, DialogType::Big, DialogCounter::Delay, 2, "story.07.1"}};
  run_frames(1);

  const Level& level = GameManager::AA().levels[7];
  EXPECT_EQ(level.name, "Level2-7");
  EXPECT_EQ(level.tiles, e.tiles);
  EXPECT_EQ(level.hints, e.hints);
  EXPECT_EQ(level.dialogs, e.dialogs);
  // Never set on the editor: it is 3 because three hints were given.
  EXPECT_EQ(level.targetMoves, 3);
  EXPECT_EQ(level.targetTime, 42.5f);
  EXPECT_TRUE(level.isLiftOn);
  EXPECT_TRUE(level.isStarMode);
  EXPECT_EQ(level.camPosition, platform::Vec3(1.0f, 8.0f, -3.0f));
  EXPECT_EQ(level.fieldOfView, 30.0f);
  EXPECT_EQ(level.fogDistance, platform::Vec2(12.0f, 20.0f));
  EXPECT_EQ(level.environment, EnvType::Environment4);
  // The other nine entries must still equal a default Level, so a write to a wrong or extra index
  // fails here.
  for (int i = 0; i < 10; ++i) {
    if (i != 7) {
      EXPECT_EQ(GameManager::AA().levels[static_cast<std::size_t>(i)], Level{}) << i;
    }
  }
}

TEST_F(TileEditorTest, NameWithoutAValidIndexOrOutsideTheCatalogueIsSkippedWithAnError) {
  const GameAA before = GameManager::AA();
  // The first two names give no index. The last two parse but lie outside 0 to 9: 10 is the first
  // index past the end, and 2147483647 is the largest 32-bit int, so only the range check can
  // refuse it.
  for (const char* name : {"Level2", "Level2-x", "Level1-10", "Level1-2147483647"})
    editor(name).hints = {{MoveDir::Up}};
  run_frames(1);
  EXPECT_EQ(GameManager::AA(), before);
  EXPECT_EQ(log_.count(LogLevel::Error), 4u);
  EXPECT_TRUE(log_.contains(LogLevel::Error, "\"Level2\" carries no catalogue index"));
  EXPECT_TRUE(log_.contains(LogLevel::Error, "\"Level1-10\" names catalogue entry 10, but the catalogue has 10"));
}

TEST_F(TileEditorTest, CatalogueIsAuthoredFromTheLevelFilesWithTheStoryApplied) {
  std::filesystem::create_directories(scratch_.path() / "levels");
  // A fragment without outer braces, so each file below can put its own name before it and hints
  // or dialogs after it.
  const std::string board =
      R"("tiles": [{"type": "StartRight", "pos": [0, 0, 0]}, {"type": "EndLeft", "pos": [1, 0, 0]}])";
  write("000.json", R"({"name": "Level1-0", )" + board + R"(, "hints": ["Right"]})");
  write("001.json", R"({"name": "Level1-1", )" + board + R"(, "dialogs": [{"text": "own.line"}]})");
  write("002.json", R"({"name": "Level2-2", "tiles": [{"type": "Slott"}]})");  // unknown tile kind
  write("003.json", R"({"name": "Level2-4", )" + board + "}");                 // index is not the file's number
  write("notes.txt", "not a level");
  StoryTable story;
  story[0] = {{Character::Dore, DialogType::Small, DialogCounter::Step, 0, "story.00.1"}};
  story[1] = {{Character::Dare, DialogType::Medium, DialogCounter::Delay, 2, "story.01.1"}};
  story[9] = {{Character::Zezad, DialogType::Big, DialogCounter::Step, 1, "story.09.1"}};  // no such file

  CatalogueAuthoring counts;
  platform::GameObject& root = author_levels(world(), scratch_.path() / "levels", story, &counts);
  EXPECT_EQ(root.name(), "Levels");
  // notes.txt is not counted. Of the four JSON files, 002.json fails on its tile type, which
  // leaves three authored, and only entries 0 and 1 have both an authored level and story lines.
  EXPECT_EQ(counts.files, 4u);
  EXPECT_EQ(counts.authored, 3u);
  EXPECT_EQ(counts.storied, 2u);
  run_frames(1);

  const auto& levels = GameManager::AA().levels;
  EXPECT_EQ(levels[0].name, "Level1-0");
  EXPECT_EQ(levels[0].targetMoves, 1);
  EXPECT_EQ(levels[0].dialogs, story[0]);
  EXPECT_EQ(levels[1].dialogs, story[1]);  // the table wins over the file's own line
  EXPECT_EQ(levels[2], Level{});           // the broken file is skipped
  // Comes from 003.json: the index in the name picks the entry, and the file's number only leads
  // to the warning checked below.
  EXPECT_EQ(levels[4].name, "Level2-4");
  // Story lines alone do not fill an entry.
  EXPECT_EQ(levels[9], Level{});
  EXPECT_TRUE(log_.contains(LogLevel::Error, "002.json: /tiles/0/type: unknown TileType name"));
  EXPECT_TRUE(log_.contains(LogLevel::Warning, "has story lines of its own"));
  EXPECT_TRUE(log_.contains(LogLevel::Warning, "\"Level2-4\", whose index is not the file's number"));

  // Emptied so that the error found next can only come from the second call.
  log_.clear();
  author_levels(world(), scratch_.path() / "missing", story);
  EXPECT_TRUE(log_.contains(LogLevel::Error, "cannot list"));
}

TEST(StoryFile, ReadsLinesByIndexAndRefusesWhatWouldShowWrong) {
  const StoryFileResult good = parse_story_json(
      R"({"3": [{"character": "Dare", "dialogType": "Medium", "dialogCounter": "Step", "counter": 2, "text": "a"},
                {"character": "Zezad", "dialogType": "Big", "dialogCounter": "Delay", "counter": 4, "text": "b"}],
          "12": []})",
      "story.json");
  ASSERT_TRUE(good) << good.error;
  // Key "12" counts although its list is empty.
  ASSERT_EQ(good.story->size(), 2u);
  const std::vector<dlg> expected = {{Character::Dare, DialogType::Medium, DialogCounter::Step, 2, "a"},
                                     {Character::Zezad, DialogType::Big, DialogCounter::Delay, 4, "b"}};
  EXPECT_EQ(good.story->at(3), expected);

  struct Bad {
    const char* text;
    const char* error;
  };
  const Bad bad[] = {
      {R"({"x": []})", "story.json: /x: a key must be a catalogue index"},
      {R"({"-1": []})", "story.json: /-1: a key must be a catalogue index"},
      {R"({"1": [{"text": "a", "speaker": "Dore"}]})", "/1/0/speaker"},
      {R"({"1": [{"character": "Revu", "text": "a"}]})", "/1/0/character: unknown Character name \"Revu\""},
      {R"({"1": [{"character": "Dore"}]})", "/1/0/text"},
      {R"({"1": [{"text": ""}]})", "/1/0/text: a story line needs the term"},
      {R"({"1": [{"text": "a", "counter": -2}]})", "/1/0/counter: a move count or a delay cannot be negative"},
      {R"({"1": [], "1": []})", "/1"},
      {R"([1, 2])", "story.json"},
      {R"({"1": [)", "line 1"},
      // A key's line break and delete character are escaped, so the error stays one line.
      {"{\"a\\n\\u007f\": []}", "/a\\n\\x7f: a key must be a catalogue index"},
  };
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.text);
    const StoryFileResult result = parse_story_json(b.text, "story.json");
    // The wanted text is only a part of the error, mostly the path to the faulty value: /1/0/text
    // is the text of the first line under key "1".
    EXPECT_FALSE(result);
    EXPECT_NE(result.error.find(b.error), std::string::npos) << result.error;
  }
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// The game's own catalogue: the 100 level files of content/levels fill every entry, and the story
// table's lines reach the levels they belong to.
TEST_F(TileEditorTest, GameCatalogueFillsAllHundredEntriesFromTheLevelFiles) {
  const std::filesystem::path root = std::filesystem::path(ZR_SOURCE_DIR) / "content";
  std::size_t files = 0;
  // directory_iterator throws on a missing folder, hence the check before it. Each comparison adds
  // 0 or 1 to the count.
  if (std::filesystem::is_directory(root / "levels"))
    for (const auto& e : std::filesystem::directory_iterator(root / "levels")) files += e.path().extension() == ".json";
  if (files < 100) GTEST_SKIP() << "content/levels holds " << files << " level files; the catalogue has not landed";
  const StoryFileResult story = read_story_file(root / "story" / "dialogs.json");
  ASSERT_TRUE(story) << story.error;
  // Replaces the ten entries of SetUp with a hundred blank ones, so whatever is found in them
  // later was authored by this run.
  GameManager::AA().levels.assign(100, Level{});
  CatalogueAuthoring counts;
  author_levels(world(), root / "levels", *story.story, &counts);
  run_frames(1);
  EXPECT_EQ(counts.authored, 100u);
  EXPECT_EQ(log_.count(LogLevel::Error), 0u);
  for (std::size_t i = 0; i < 100; ++i) {
    const Level& level = GameManager::AA().levels[i];
    // Ties each entry to its own level: entry 24 must hold a name whose second piece reads as 24.
    // A blank entry has no such name and fails too.
    EXPECT_EQ(TileEditor::IndexOf(level.name), static_cast<int>(i)) << "entry " << i << " is " << level.name;
    EXPECT_FALSE(level.tiles.empty()) << level.name;
    EXPECT_EQ(level.targetMoves, static_cast<std::int32_t>(level.hints.size())) << level.name;
  }
  for (const auto& [index, lines] : *story.story)
    EXPECT_EQ(GameManager::AA().levels[static_cast<std::size_t>(index)].dialogs, lines) << index;
}

}  // namespace
}  // namespace game
