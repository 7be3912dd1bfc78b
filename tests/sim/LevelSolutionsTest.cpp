// Every level of content/levels, played by the zadarevu-sim program with its stored solution, is
// won; and the levels together use every kind of tile.
#include "app/sim/ChildProcess.h"
#include "game/state/LevelFile.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Directory iteration has no set order, so the paths are sorted here; the test below compares
// position i with the file's number and would fail at random without it.
std::vector<fs::path> level_files() {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(fs::path(ZR_SOURCE_DIR) / "content" / "levels"))
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

// Writes each hint as its full enum name and a space, so the hints Right, Down become "Right Down
// ". The move script reads the long spellings as well as the single letters.
std::string solution_of(const game::Level& level) {
  std::string moves;
  for (const game::hint& step : level.hints) moves += std::string(game::enum_name(step.dir)) + " ";
  return moves;
}

TEST(LevelSolutionsTest, EveryStoredSolutionWinsItsLevel) {
  const std::vector<fs::path> files = level_files();
  ASSERT_GE(files.size(), 5u);
  for (std::size_t i = 0; i < files.size(); ++i) {
    SCOPED_TRACE(files[i].string());
    // The index is padded to three digits, so position 7 must hold "007.json". One number left out
    // shifts the files after it, and each of those then fails here too.
    EXPECT_EQ(files[i].stem().string(), fmt::format("{:03}", i)) << "files are numbered from 000 without gaps";
    const game::LevelFileResult level = game::read_level_file(files[i]);
    // The level is dereferenced from here on, so a file that can't be read ends the whole test,
    // and later levels are not looked at.
    ASSERT_TRUE(level) << level.error;
    // Takes what follows the first dash: "Level2-7" gives "7", which must equal i. In a name with
    // no dash, find gives npos, adding 1 wraps to 0, and the whole name is compared.
    EXPECT_EQ(level.level->name.substr(level.level->name.find('-') + 1), std::to_string(i))
        << "the name ends in the catalogue index";
    ASSERT_FALSE(level.level->hints.empty());

    const game::sim::ChildResult run = game::sim::run_child(
        ZR_SIM_EXE, {"zadarevu-sim", "--level-file", files[i].string(), "--moves", solution_of(*level.level)});
    // A failure to run the child is told apart from a bad exit code, and both are settled before
    // the output is parsed as JSON.
    ASSERT_TRUE(run.failure.empty()) << run.failure;
    ASSERT_EQ(run.exit_code, 0) << run.err;
    const auto out = nlohmann::json::parse(run.out);
    EXPECT_TRUE(out["showWin"]) << run.out;
    EXPECT_FALSE(out["isGameOver"]) << run.out;
    for (const auto& swipe : out["swipes"]) EXPECT_TRUE(swipe["accepted"]) << "no wasted step: " << swipe;
    EXPECT_EQ(out["moves"], static_cast<int>(level.level->hints.size()));
  }
}

TEST(LevelSolutionsTest, TheLevelsTogetherUseEveryKindOfTile) {
  std::set<std::string> kinds;
  std::size_t most_meeting_tiles = 0;
  for (const fs::path& file : level_files()) {
    const game::LevelFileResult level = game::read_level_file(file);
    ASSERT_TRUE(level) << level.error;
    std::size_t meeting = 0;
    for (const game::tls& tile : level.level->tiles) {
      // The longer prefixes are tested first, because a name starting with "BandaDos" or
      // "BandaEmpty" also starts with "Banda" and would be counted as the plain kind.
      const std::string type(game::enum_name(tile.type));
      kinds.insert(type.starts_with("BandaDos")     ? "BandaDos"
                   : type.starts_with("BandaEmpty") ? "BandaEmpty"
                   : type.starts_with("Banda")      ? "Banda"
                                                    : type);
      if (tile.still) kinds.insert("still");
      if (tile.liftOn) kinds.insert("liftOn");
      if (tile.hasStar) kinds.insert("hasStar");
      if (!tile.still && (tile.type == game::TileType::Robot || tile.type == game::TileType::Empty2nd))
        kinds.insert("loose");
      meeting += tile.endPoint ? 1 : 0;
    }
    // Keeps the largest count found in a single level, not a sum: levels with 2, 3 and 2 meeting
    // tiles give 3.
    most_meeting_tiles = std::max(most_meeting_tiles, meeting);
  }
  for (const char* kind : {"Banda", "BandaDos", "BandaEmpty", "Lift", "liftOn", "Empty", "Empty2nd", "Robot", "Slot",
                           "still", "loose", "hasStar"})
    EXPECT_EQ(kinds.count(kind), 1u) << kind;
  EXPECT_GE(most_meeting_tiles, 3u) << "one level offers more meeting tiles than the two it needs";
}

}  // namespace
