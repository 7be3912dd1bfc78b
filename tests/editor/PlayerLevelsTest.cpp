// The player's levels folder: names that may become files, finished levels only when they can be
// won, drafts of anything, nothing saved written over, refused files listed with their line, and
// the best results kept (a damaged results file set aside, not lost).
#include "game/editor/PlayerLevels.h"

#include "game/editor/LiveProof.h"
#include "game/rules/BoardText.h"
#include "game/state/LevelFile.h"
#include "platform/device/FileRead.h"
#include "platform/device/FileWrite.h"
#include "platform/device/Log.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace game::editor {
namespace {

namespace fs = std::filesystem;

// As in the draft tests, a board that does not parse fails the test and leaves an empty level,
// with no authoring data.
LevelDocument doc_of(const char* board) {
  std::string error;
  auto level = rules::level_from_text(board, &error);
  EXPECT_TRUE(level) << error;
  return LevelDocument{level.value_or(Level{}), {}};
}

// Returns the raw bytes, so comparing two reads notices any change to a file, even one that would
// parse to the same level.
std::string read(const fs::path& file) {
  return platform::read_regular_file(file, 1 << 20).bytes;
}

// Both walk right onto the meeting tiles at the end of their rows: won in 3.
constexpr const char* kWinnable = "Z o o *\nR o o *\n";
// Both characters are present but there is no meeting tile, so the board keeps the playing rules
// and is refused for being unsolvable, not for being malformed.
constexpr const char* kUnwinnable = "Z o o\nR o o\n";

// GoogleTest builds a new fixture for each test, so every test starts with its own scratch folder
// and no saved levels or results.
class PlayerLevelsTest : public ::testing::Test {
 protected:
  // The switch belongs to the log as a whole, not to this fixture, so TearDown has to turn it back
  // on for the tests that follow.
  void SetUp() override { platform::log::set_stderr(false); }
  void TearDown() override { platform::log::set_stderr(true); }
  // Must stay declared before levels: members are built in order, and levels takes its path from
  // here. They are destroyed in reverse, so the folder outlives its user.
  zr_test::ScratchFolder data;
  PlayerLevels levels{data.path()};
};

TEST(LevelNames, OnlyPlainNamesBecomeFiles) {
  // The last name is exactly 40 characters long, the longest allowed; its twin in the bad list has
  // 41.
  for (const char* good : {"a", "Castle 2", "my_level-3", "0", "Abcdefghijabcdefghijabcdefghijabcdefghij"})
    EXPECT_FALSE(name_problem(good)) << good;
  // Each name is paired with words from the rule it breaks, so a refusal for another reason fails.
  // A dot is not allowed anywhere, hence "only letters" for ".hidden"; a hyphen is allowed inside
  // a name but not at its start.
  const struct {
    const char* name;
    const char* says;
  } bad[] = {
      {"", "needs a name"},
      {"../save", "only letters"},
      {"a/b", "only letters"},
      {".hidden", "only letters"},
      {"-x", "begins with a letter or a digit"},
      {" x", "begins with a letter or a digit"},
      {"x ", "does not end in a space"},
      {"caf\xc3\xa9", "only letters"},
      {"AbcdefghijabcdefghijabcdefghijabcdefghijK", "at most 40"},
  };
  for (const auto& b : bad) {
    const auto why = name_problem(b.name);
    // Stops here if the name was accepted, since the next line dereferences the reason.
    ASSERT_TRUE(why) << b.name;
    EXPECT_NE(why->find(b.says), std::string::npos) << b.name << ": " << *why;
  }
}

TEST_F(PlayerLevelsTest, TheFreeNameSkipsNamesTakenByFinishedLevelsAndDrafts) {
  EXPECT_EQ(levels.free_name(), "level 1");
  ASSERT_TRUE(levels.save(doc_of(kWinnable), "level 1", SaveKind::Finished).ok());
  ASSERT_TRUE(levels.save(doc_of(kUnwinnable), "level 2", SaveKind::Draft).ok());
  // Number 1 is held by a finished level and 2 by a draft. They lie in different folders, but both
  // count as taken.
  EXPECT_EQ(levels.free_name(), "level 3");
  EXPECT_FALSE(name_problem(levels.free_name())) << "a free name is a valid one";
}

TEST_F(PlayerLevelsTest, AWinnableLevelIsSavedFinishedWithAWinningSolution) {
  const SaveOutcome saved = levels.save(doc_of(kWinnable), "Corner", SaveKind::Finished);
  ASSERT_TRUE(saved.ok()) << saved.error;
  EXPECT_EQ(saved.file, data.path() / "levels" / "Corner.json");
  // Read back with the loader's default rules, the strict ones that a draft may fail.
  const LevelFileResult back = read_level_file(saved.file);
  ASSERT_TRUE(back) << back.error;
  // The stored name joins the scene part, "Level1", to the name the player gave; the file itself
  // carries the player's name alone.
  EXPECT_EQ(back.level->name, "Level1-Corner");
  // The document came with no solution, so saving had to find one: three steps right bring both
  // characters to their meeting tiles.
  EXPECT_EQ(back.level->targetMoves, 3);
  EXPECT_TRUE(solution_wins(*back.level));
}

TEST_F(PlayerLevelsTest, AStoredSolutionThatStillWinsIsKeptEvenWhenLonger) {
  LevelDocument doc = doc_of(kWinnable);
  // A step right and back before the three steps right: a win in five.
  for (const MoveDir d : {MoveDir::Right, MoveDir::Left, MoveDir::Right, MoveDir::Right, MoveDir::Right})
    doc.level.hints.push_back(hint{d});
  doc.level.targetMoves = 5;
  // Guards the setup: if these five moves did not win, the save would have reason to replace them
  // and the test would show nothing.
  ASSERT_TRUE(solution_wins(doc.level));
  const SaveOutcome saved = levels.save(doc, "Long", SaveKind::Finished);
  ASSERT_TRUE(saved.ok()) << saved.error;
  // The shortest win is 3, so a 3 here would mean that the stored solution had been replaced by a
  // found one.
  EXPECT_EQ(read_level_file(saved.file).level->targetMoves, 5);
}

TEST_F(PlayerLevelsTest, AnUnwinnableLevelIsSavedOnlyAsADraft) {
  const SaveOutcome finished = levels.save(doc_of(kUnwinnable), "Nope", SaveKind::Finished);
  EXPECT_FALSE(finished.ok());
  EXPECT_NE(finished.error.find("saved only as a draft (unsolvable)"), std::string::npos) << finished.error;
  // The refusal comes before anything is written, so no file is left under the finished name.
  EXPECT_FALSE(fs::exists(levels.file_for("Nope", SaveKind::Finished)));
  const SaveOutcome draft = levels.save(doc_of(kUnwinnable), "Nope", SaveKind::Draft);
  ASSERT_TRUE(draft.ok()) << draft.error;
  EXPECT_EQ(draft.file, data.path() / "levels" / "drafts" / "Nope.json");
  // A draft need not keep the rules every playable level keeps.
  const SaveOutcome lonely = levels.save(doc_of("Z * *\n"), "Lonely", SaveKind::Draft);
  ASSERT_TRUE(lonely.ok()) << lonely.error;
  EXPECT_FALSE(read_level_file(lonely.file)) << "no Revu: the game's loader refuses it";
  EXPECT_TRUE(read_level_file(lonely.file, LevelFileRules::Record));
  // The same board as a finished level is refused for the rule it breaks, and the message names
  // that rule instead of calling the level unsolvable.
  const SaveOutcome notPlayable = levels.save(doc_of("Z * *\n"), "Lonely", SaveKind::Finished);
  EXPECT_NE(notPlayable.error.find("no end tile"), std::string::npos) << notPlayable.error;
}

TEST_F(PlayerLevelsTest, AnotherLevelsFileIsNeverWrittenOver) {
  ASSERT_TRUE(levels.save(doc_of(kWinnable), "Mine", SaveKind::Finished).ok());
  const fs::path file = levels.file_for("Mine", SaveKind::Finished);
  const std::string before = read(file);
  // This board can be won too, in one step, so the taken name is the only ground for refusal.
  const SaveOutcome again = levels.save(doc_of("Z * r oB\n"), "Mine", SaveKind::Finished);
  EXPECT_FALSE(again.ok());
  EXPECT_NE(again.error.find("is another level already"), std::string::npos) << again.error;
  EXPECT_EQ(read(file), before);
  // The level opened from that file is saved over it.
  EXPECT_TRUE(levels.save(doc_of("Z * r oB\n"), "Mine", SaveKind::Finished, file).ok());
  EXPECT_NE(read(file), before);
  // Drafts go through the same name check, which keeps a name from leading out of the folder.
  EXPECT_FALSE(levels.save(doc_of(kWinnable), "../Mine", SaveKind::Draft).ok());
}

TEST_F(PlayerLevelsTest, ADraftFinishedUnderItsNameMovesOutOfTheDrafts) {
  const SaveOutcome draft = levels.save(doc_of(kWinnable), "Soon", SaveKind::Draft);
  ASSERT_TRUE(draft.ok());
  // The last argument is the file the level was opened from. As it is the draft of the same name,
  // finishing the level removes it.
  const SaveOutcome finished = levels.save(doc_of(kWinnable), "Soon", SaveKind::Finished, draft.file);
  ASSERT_TRUE(finished.ok()) << finished.error;
  EXPECT_FALSE(fs::exists(draft.file));
  // A draft of another name stays where it is.
  const SaveOutcome other = levels.save(doc_of(kWinnable), "Other", SaveKind::Draft);
  ASSERT_TRUE(levels.save(doc_of(kWinnable), "Renamed", SaveKind::Finished, other.file).ok());
  EXPECT_TRUE(fs::exists(other.file));
}

TEST_F(PlayerLevelsTest, TheListShowsFinishedLevelsThenDraftsAndRefusedFilesWithTheirLine) {
  // Saved as b and then a, so the sorted list below cannot come from the order of saving.
  ASSERT_TRUE(levels.save(doc_of(kWinnable), "b", SaveKind::Finished).ok());
  ASSERT_TRUE(levels.save(doc_of(kWinnable), "a", SaveKind::Finished).ok());
  ASSERT_TRUE(levels.save(doc_of(kUnwinnable), "c", SaveKind::Draft).ok());
  // Dropped in from elsewhere: a broken file, and something that is no level file at all.
  ASSERT_FALSE(platform::write_whole_file(levels.folder() / "broken.json", "{\"tiles\": [{\"type\": \"Wall\"}]}"));
  // write_whole_file gives back something only when it fails, hence ASSERT_FALSE for a write that
  // must succeed.
  ASSERT_FALSE(platform::write_whole_file(levels.folder() / "notes.txt", "hello"));
  ASSERT_FALSE(platform::write_whole_file(levels.folder() / ".hidden.json", "{}"));
  const std::vector<PlayerLevel> list = levels.list();
  // Three saved levels and broken.json make four; the text file and the hidden file are passed
  // over without an entry.
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list[0].name, "a");
  EXPECT_EQ(list[0].optimum, 3);
  EXPECT_EQ(list[1].name, "b");
  // A refused file takes its place by name among the finished levels, ahead of the drafts. It has
  // no document, so its error is what there is to show.
  EXPECT_EQ(list[2].name, "broken");
  EXPECT_FALSE(list[2].document);
  EXPECT_NE(list[2].error.find("broken.json: /tiles/0/type: unknown TileType name \"Wall\""), std::string::npos)
      << list[2].error;
  EXPECT_EQ(list[2].error.find('\n'), std::string::npos) << "one line";
  EXPECT_EQ(list[3].name, "c");
  EXPECT_TRUE(list[3].draft);
  // The draft holds the unwinnable board, so there is no shortest win to give and -1 stands in its
  // place.
  EXPECT_EQ(list[3].optimum, -1);
  EXPECT_EQ(read(levels.folder() / "broken.json"), "{\"tiles\": [{\"type\": \"Wall\"}]}") << "left as it was";
}

TEST_F(PlayerLevelsTest, BestResultsKeepTheFewestMovesAndTheMostStars) {
  const Level level = doc_of(kWinnable).level;
  std::string error;
  EXPECT_FALSE(levels.result(level));
  ASSERT_TRUE(levels.record_win(level, 5, 2, error)) << error;
  ASSERT_TRUE(levels.record_win(level, 7, 3, error)) << error;
  // Moves and stars are kept apart: 5 moves come from the first win and 3 stars from the second, a
  // pair that no single win reached.
  EXPECT_EQ(levels.result(level), (LevelResult{5, 3}));
  Level renamed = level;
  renamed.name = "Level2-Else";
  EXPECT_EQ(levels.result(renamed), (LevelResult{5, 3})) << "the board, not its name, is the puzzle";
  Level changed = level;
  // Taking away one tile makes it another puzzle, so the earlier result no longer applies.
  changed.tiles.pop_back();
  EXPECT_FALSE(levels.result(changed));
}

TEST_F(PlayerLevelsTest, ADamagedResultsFileIsSetAsideWithOneLineAndNotLost) {
  const fs::path file = data.path() / "my-levels.json";
  // The fixture has already built levels by now, so the file must be read when a result is asked
  // for, not in the constructor. A count of -4 moves makes it invalid though it is well-formed
  // JSON.
  ASSERT_FALSE(platform::write_whole_file(file, "{\"results\": {\"ab\": {\"bestMoves\": -4, \"stars\": 1}}}"));
  // Has to be in place before the first result call, which is the one that reads the file and logs
  // the line.
  platform::LogCapture log;
  const Level level = doc_of(kWinnable).level;
  EXPECT_FALSE(levels.result(level));
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].text.find("/results/ab: a best result of -4 moves"), std::string::npos)
      << log.lines()[0].text;
  // The set-aside copy holds the damaged bytes unchanged, so they can still be looked at or mended
  // by hand.
  EXPECT_EQ(read(data.path() / "my-levels.json.bad"), "{\"results\": {\"ab\": {\"bestMoves\": -4, \"stars\": 1}}}");
  std::string error;
  // With the damaged file out of the way, a new win is recorded and read back as usual.
  ASSERT_TRUE(levels.record_win(level, 4, 3, error));
  EXPECT_EQ(levels.result(level), (LevelResult{4, 3}));
}

}  // namespace
}  // namespace game::editor
