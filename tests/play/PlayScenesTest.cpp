// Play beyond the first design, through the level scenes as a player meets them (the simulator's
// scene mode in-process: swipes as touch events, keys and buttons through the interface): the hint
// from here on a table of positions, redo and the restart taken back, the replay the win panel
// saves and the shortest solution it plays.
#include "game/rules/LevelPlay.h"
#include "game/rules/Solver.h"
#include "game/state/LevelFile.h"
#include "game/state/ReplayFile.h"
#include "tests/rules/RulesFixtures.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/SimulatorRun.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using game::MoveDir;
using game::rules::testing::dir_of;
using SimRun = zr_test::SimulatorRun;

const fs::path kCatalogue = fs::path(ZR_SOURCE_DIR) / "content" / "levels";

game::Level catalogue_level(int index) {
  game::LevelFileResult r = game::read_level_file(kCatalogue / fmt::format("{:03}.json", index));
  EXPECT_TRUE(r) << r.error;
  return r ? *r.level : game::Level{};
}

class PlayScenes : public ::testing::Test {
 protected:
  SimRun sim(std::vector<std::string> args) { return zr_test::run_simulator(std::move(args)); }
  // The scene of catalogue entry `level`, from a fresh save with `hints` in stock.
  SimRun scene(int level, const std::string& moves, int hints = 3, std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"--scene",
                                     "--level",
                                     std::to_string(level),
                                     "--hints",
                                     std::to_string(hints),
                                     "--save-dir",
                                     save.path().string(),
                                     "--moves",
                                     moves};
    args.insert(args.end(), extra.begin(), extra.end());
    return sim(args);
  }

  zr_test::ScratchFolder save;
};

// The level played on the rules to where a script of swipes leaves it.
game::rules::State position_after(const game::rules::Rules& rules, const std::string& swipes) {
  game::rules::LevelPlay play(rules);
  for (const char c : swipes)
    if (c != ' ') play.swipe(dir_of(c));
  return play.state();
}

TEST_F(PlayScenes, TheHintFromHereShowsAStepOfAShortestWinOrSaysNoneCanBeReached) {
  struct Position {
    int level;
    const char* swipes;  // U D L R, from the start
    bool hopeless;
  };
  // Levels 17 and 20 tell no story and hold no hint pick-up, so their swipes are taken from the
  // start and the stock only pays for the hint; a swipe back right after three steps of its win on
  // the first, or four swipes on the second, leave no way to win (without a fall).
  const Position positions[] = {
      {17, "", false}, {17, "R", false},   {17, "D", false},      {17, "R U L R", true},
      {20, "", false}, {20, "R D", false}, {20, "R D L D", true},
  };
  for (const Position& p : positions) {
    SCOPED_TRACE(fmt::format("level {} after \"{}\"", p.level, p.swipes));
    const SimRun run = scene(p.level, std::string(p.swipes) + " H");
    ASSERT_EQ(run.status, 0) << run.err;
    const auto& json = run.json;
    const std::size_t h = json["swipes"].size() - 1;
    ASSERT_TRUE(run.accepted(h)) << "the hint from here answered";
    const int moves = static_cast<int>(h);
    EXPECT_EQ(json["moves"], moves) << "nothing was played for the player";

    const game::Level level = catalogue_level(p.level);
    const auto board = game::rules::build_board(level);
    ASSERT_TRUE(board);
    const game::rules::Rules rules(*board);
    const game::rules::State here = position_after(rules, p.swipes);
    const game::rules::SolveResult from_here = game::rules::solve(*board, here);
    if (p.hopeless) {
      ASSERT_EQ(from_here.status, game::rules::SolveStatus::Unsolvable);
      EXPECT_EQ(json["hintFromHere"], "none");
      EXPECT_EQ(json["availableHints"], 3) << "word that no win can be reached is free";
      EXPECT_TRUE(run.has_panel("noWin")) << json["panels"];
      continue;
    }
    ASSERT_EQ(from_here.status, game::rules::SolveStatus::Solved);
    const std::string shown = json["hintFromHere"];
    EXPECT_EQ(json["availableHints"], 2) << "one hint from the stock";
    EXPECT_TRUE(json["hand"]["shown"]);
    EXPECT_EQ(json["hand"]["direction"], shown);
    EXPECT_FALSE(json["isHintMode"]);
    game::rules::State next = here;
    ASSERT_EQ(rules.advance(next, *game::enum_from_name<MoveDir>(shown)), game::rules::Outcome::Counted);
    if (from_here.optimum == 1) {
      EXPECT_TRUE(next.theyMet && !next.isGameOver);
    } else {
      EXPECT_EQ(game::rules::solve(*board, next).optimum, from_here.optimum - 1) << "the step starts a shortest win";
    }
  }
}

// The hand that shows the step stands where the player sees it, between the bars, on every screen
// shape from a phone held upright to a wide monitor.
TEST_F(PlayScenes, TheHintFromHeresHandIsOnTheScreenOfEveryShape) {
  // Level 15's stored win, D R U L U L D: a step of each direction.
  const struct {
    const char* moves;
    const char* shown;
  } steps[] = {{"H", "Down"}, {"D H", "Right"}, {"D R H", "Up"}, {"D R U H", "Left"}};
  for (const char* size : {"720x1280", "1080x2340", "1280x720", "2340x1080", "1024x1024"})
    for (const auto& step : steps) {
      SCOPED_TRACE(fmt::format("{} after \"{}\"", size, step.moves));
      const SimRun run = scene(14, step.moves, 3, {"--size", size});
      ASSERT_EQ(run.status, 0) << run.err;
      ASSERT_EQ(run.json["hintFromHere"], step.shown);
      const auto& layout = run.json["layout"];
      ASSERT_TRUE(layout.contains("hand")) << "the hand shows";
      const auto& hand = layout["hand"];
      const auto& free = layout["free"];
      const auto x = hand["x"].get<double>(), y = hand["y"].get<double>();
      EXPECT_GE(x, free["x"].get<double>()) << hand;
      EXPECT_GE(y, free["y"].get<double>()) << hand;
      EXPECT_LE(x + hand["width"].get<double>(), free["x"].get<double>() + free["width"].get<double>()) << hand;
      EXPECT_LE(y + hand["height"].get<double>(), free["y"].get<double>() + free["height"].get<double>()) << hand;
    }
}

TEST_F(PlayScenes, TheHintFromHereWaitsForAStockAndStaysOutOfHintMode) {
  const SimRun empty = scene(11, "H", 0);
  ASSERT_EQ(empty.status, 0) << empty.err;
  EXPECT_FALSE(empty.accepted(0)) << "with no hint in stock its button is off";
  EXPECT_FALSE(empty.json.contains("hintFromHere"));
  // Level 0 starts in hint mode: the tutorial's hand leads, and the hint from here stays out of it.
  const SimRun tutorial = scene(0, "wait:4 H");
  ASSERT_EQ(tutorial.status, 0) << tutorial.err;
  EXPECT_TRUE(tutorial.json["isHintMode"]);
  EXPECT_FALSE(tutorial.accepted(1));
  EXPECT_EQ(tutorial.json["availableHints"], 3);
}

TEST_F(PlayScenes, RedoPlaysTheMoveTakenBackUntilANewMoveIsMade) {
  const std::string solution = "U U L D U";  // level 8's stored solution, no story to hold swipes up
  struct Case {
    const char* moves;
    int counted;
    std::vector<bool> accepted;
  };
  const Case cases[] = {
      {"U Z Y", 1, {true, true, true}},
      {"U U Z Z Y Y", 2, {true, true, true, true, true, true}},
      {"U Z L Y", 1, {true, true, true, false}},  // the new move ends redo
      {"Y", 0, {false}},
      {"U U click:restart Z", 2, {true, true, true, true}},  // the restart taken back
      {"U U click:restart Z Z", 1, {true, true, true, true, true}},
      {"U U click:restart Z Y", 0, {true, true, true, true, true}},  // and the restart redone
      {"U Z click:redo", 1, {true, true, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.moves);
    const SimRun run = scene(8, c.moves);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.json["moves"], c.counted);
    for (std::size_t i = 0; i < c.accepted.size(); ++i) EXPECT_EQ(run.accepted(i), c.accepted[i]) << "token " << i;
  }
  // A redone move is the same move: the level is won as by the stored solution itself.
  const SimRun redone = scene(8, "U U L Z Y D U");
  ASSERT_EQ(redone.status, 0) << redone.err;
  EXPECT_TRUE(redone.json["showWin"]);
  EXPECT_EQ(redone.json["moves"], 5);
  const SimRun plain = scene(8, solution);
  EXPECT_EQ(redone.json["levelProps"][8]["stars"], plain.json["levelProps"][8]["stars"]);
}

TEST_F(PlayScenes, TheWinPanelSavesTheReplayThatPlaysBackToTheSameWin) {
  const SimRun won = scene(8, "U U L D U click:saveReplay");
  ASSERT_EQ(won.status, 0) << won.err;
  ASSERT_TRUE(won.accepted(5)) << "the replay button pressed";
  const std::string where = won.json["labels"]["replayFile"];
  ASSERT_TRUE(where.starts_with("replays/Level1-8-")) << where;
  const fs::path file = save.path() / where;
  const game::ReplayFileResult read = game::read_replay_file(file);
  ASSERT_TRUE(read) << read.error;
  EXPECT_EQ(game::replay_script(*read.replay), "U U L D U");
  EXPECT_EQ(read.replay->outcome, game::ReplayOutcome::Win);
  EXPECT_EQ(read.replay->levelHash, game::level_content_hash(catalogue_level(8)));
  const SimRun again = sim({"--replay", file.string()});
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_TRUE(again.json["showWin"]);
  EXPECT_EQ(again.json["moves"], 5);
}

TEST_F(PlayScenes, TheShortestSolutionPlaysFromTheStartAndTheWinPanelComesBackUnscored) {
  // Level 10 stores a win two moves longer than its shortest (a medal can be earned).
  const game::Level level = catalogue_level(10);
  std::string stored;
  for (const game::hint& step : level.hints) stored += std::string(1, game::enum_name(step.dir)[0]) + " ";
  const SimRun won = scene(10, stored);
  ASSERT_EQ(won.status, 0) << won.err;
  ASSERT_TRUE(won.json["showWin"]);
  const SimRun watched = scene(10, stored + "click:watchSolution wait:30");
  ASSERT_EQ(watched.status, 0) << watched.err;
  const auto& json = watched.json;
  EXPECT_TRUE(watched.has_panel("win")) << json["panels"];
  const auto board = game::rules::build_board(level);
  const int optimum = game::rules::solve(*board, game::rules::start_state(*board)).optimum;
  ASSERT_LT(optimum, static_cast<int>(level.hints.size()));
  EXPECT_EQ(json["moves"], optimum) << "the shortest solution was played";
  EXPECT_TRUE(json["showWin"]);
  // Nothing of it is scored: no medal for the shorter win, the player's own result stays.
  EXPECT_EQ(json["totalMedals"], won.json["totalMedals"]);
  EXPECT_EQ(json["levelProps"][10], won.json["levelProps"][10]);
  EXPECT_EQ(json["labels"]["winTotalMoves"], won.json["labels"]["winTotalMoves"]);
  EXPECT_EQ(json["availableHints"], won.json["availableHints"]);
}

TEST_F(PlayScenes, TheClosingSceneShowsTheLastLevelsShortestSolutionAndComesBack) {
  // The fixture catalogue's last level is a three-move walk; its win leads to the closing scene.
  const fs::path folder = fs::path(ZR_SOURCE_DIR) / "tests" / "fixtures" / "levels" / "scene";
  const SimRun midway = scene(2, "R R D click:next click:watchSolution", 3, {"--levels-dir", folder.string()});
  ASSERT_EQ(midway.status, 0) << midway.err;
  EXPECT_EQ(midway.json["scene"], "Level3") << "the last level plays its solution";
  const SimRun run = scene(2, "R R D click:next click:watchSolution wait:15", 3, {"--levels-dir", folder.string()});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(run.accepted(4)) << "the closing scene's button";
  EXPECT_EQ(run.json["scene"], "Final");
  EXPECT_EQ(run.json["availableHints"], 3);
}

TEST_F(PlayScenes, TheSimulatorsBoardModeAnswersTheHintFromHere) {
  const std::string file = (kCatalogue / "017.json").string();
  const SimRun start = sim({"--level-file", file, "--moves", "H"});
  ASSERT_EQ(start.status, 0) << start.err;
  EXPECT_EQ(start.json["hintFromHere"], "Right");
  EXPECT_EQ(start.json["moves"], 0);
  const SimRun dead = sim({"--level-file", file, "--moves", "R U L R H Z H"});
  ASSERT_EQ(dead.status, 0) << dead.err;
  EXPECT_EQ(dead.json["hintFromHere"], "Down") << "after the undo the way is open again";
  const SimRun none = sim({"--level-file", file, "--moves", "R U L R H"});
  EXPECT_EQ(none.json["hintFromHere"], "none");
}

}  // namespace
