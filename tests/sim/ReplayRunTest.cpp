// Replays in the simulator: every catalogue level's stored solution written as a replay, read back
// and played back headless to the same result; pauses kept as frames; a replay of another level,
// one that ends otherwise, and damaged or foreign files refused in one line; the scene mode's own,
// restarts through the interface included.
#include "app/sim/ReplayRun.h"
#include "app/sim/Simulator.h"
#include "game/state/LevelFile.h"
#include "game/state/ReplayFile.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/SimulatorRun.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace game::sim {
namespace {

namespace fs = std::filesystem;

// ZR_SOURCE_DIR is set by the build, so the levels are found whatever folder the test is started
// from.
const fs::path kLevels = fs::path(ZR_SOURCE_DIR) / "content" / "levels";

using SimRun = zr_test::SimulatorRun;

SimRun run(std::vector<std::string> args) {
  return zr_test::run_simulator(std::move(args));
}

fs::path level_file(int index) {
  return kLevels / fmt::format("{:03}.json", index);
}

Level level_at(int index) {
  LevelFileResult r = read_level_file(level_file(index));
  // EXPECT is used because ASSERT returns without a value and can't stand in a function that
  // returns a Level. After a failed read the caller goes on with an empty level.
  EXPECT_TRUE(r) << r.error;
  return r ? *r.level : Level{};
}

// Takes the first letter of each direction, so Right, Down gives "R D ". These are the letters
// replay_script writes, which lets the two be compared as text; the space after the last move has
// to be allowed for.
std::string solution_of(const Level& level) {
  std::string moves;
  for (const hint& step : level.hints) moves += std::string(1, enum_name(step.dir)[0]) + " ";
  return moves;
}

// The error output is one line (with its line break) naming `file`.
void expect_one_line_naming(const std::string& err, const std::string& file) {
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_NE(err.find(file), std::string::npos) << err;
}

// The run played and ended in a win with `moves` moves.
void expect_won(const SimRun& r, int moves) {
  // ASSERT leaves this helper alone, not the test that called it. It keeps the output of a failed
  // run from being parsed; the caller carries on after the failure is noted.
  ASSERT_EQ(r.status, 0) << r.err;
  const auto json = nlohmann::json::parse(r.out);
  EXPECT_TRUE(json["showWin"]);
  EXPECT_EQ(json["moves"], moves);
}

// GoogleTest builds a new fixture for each test, so each gets a scratch folder object of its own.
class ReplayRunTest : public ::testing::Test {
 protected:
  std::string path(const std::string& name) const { return (scratch.path() / name).string(); }
  zr_test::ScratchFolder scratch;
};

TEST_F(ReplayRunTest, EveryCatalogueSolutionPlaysBackFromItsReplayToTheSameResult) {
  int levels = 0;
  // Walks up from 000 and stops at the first number without a file. A missing 000 would make the
  // loop do nothing, which is why the count is checked after it.
  for (int i = 0; fs::exists(level_file(i)); ++i, ++levels) {
    SCOPED_TRACE(level_file(i).string());
    const Level level = level_at(i);
    const std::string replay = path(fmt::format("{:03}.zrr", i));
    const SimRun played =
        run({"--level-file", level_file(i).string(), "--moves", solution_of(level), "--save-replay", replay});
    ASSERT_EQ(played.status, 0) << played.err;

    const ReplayFileResult read = read_replay_file(replay);
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(read.replay->levelName, level.name);
    EXPECT_EQ(read.replay->levelHash, level_content_hash(level));
    // replay_script puts no space after its last move, while solution_of does; the added space
    // makes them equal.
    EXPECT_EQ(replay_script(*read.replay) + " ", solution_of(level));
    EXPECT_EQ(read.replay->outcome, ReplayOutcome::Win);
    EXPECT_EQ(read.replay->resultMoves, static_cast<int>(level.hints.size()));

    // Found by its hash among the catalogue's files, and played to the same JSON.
    const SimRun again = run({"--replay", replay});
    ASSERT_EQ(again.status, 0) << again.err;
    // The output is compared as text, so even a changed order of keys or spelling of a number
    // would show.
    EXPECT_EQ(again.out, played.out);
  }
  EXPECT_GE(levels, 5);
}

TEST_F(ReplayRunTest, PausesBetweenMovesArePlayedBackAsTheirFrames) {
  const std::string replay = path("pauses.zrr");
  const std::string file = level_file(5).string();
  const SimRun played = run({"--level-file", file, "--moves", "R wait:7 D D Z D wait:2.5 L", "--save-replay", replay});
  ASSERT_EQ(played.status, 0) << played.err;
  const SimRun again = run({"--replay", replay, "--level-file", file});
  ASSERT_EQ(again.status, 0) << again.err;
  auto a = nlohmann::json::parse(played.out), b = nlohmann::json::parse(again.out);
  // The script has eight tokens, and the first run lists its two waits among its swipes. The
  // replay holds the waits as frame gaps, so playing it back lists six: R, D, D, Z, D and L.
  EXPECT_EQ(b["swipes"].size(), 6u) << "the moves, not the waits";
  // The two lists differ by those waits, so they are taken out before everything else, sounds
  // included, is compared.
  a.erase("swipes");
  b.erase("swipes");
  EXPECT_EQ(a, b) << "the idle chatter of the pauses plays again";
}

TEST_F(ReplayRunTest, AReplayOfAnotherLevelOrOneThatEndsOtherwiseIsTold) {
  const std::string replay = path("five.zrr");
  ASSERT_EQ(run({"--level-file", level_file(5).string(), "--moves", solution_of(level_at(5)), "--save-replay", replay})
                .status,
            0);
  // The level file named here is sound, but it is not the one the replay was made on. The run is
  // refused before it starts, so nothing is printed to the output.
  const SimRun other = run({"--replay", replay, "--level-file", level_file(6).string()});
  EXPECT_EQ(other.status, kExitBadInput);
  EXPECT_TRUE(other.out.empty());
  expect_one_line_naming(other.err, replay);
  EXPECT_NE(other.err.find("the levels differ"), std::string::npos) << other.err;

  ReplayFileResult read = read_replay_file(replay);
  ASSERT_TRUE(read);
  // With the stored hash overwritten, the search through the catalogue finds no level, and the
  // message asks for one by flag.
  read.replay->levelHash = std::string(64, '0');
  std::string error;
  ASSERT_TRUE(write_replay_file(path("nowhere.zrr"), *read.replay, error)) << error;
  const SimRun unknown = run({"--replay", path("nowhere.zrr")});
  EXPECT_EQ(unknown.status, kExitBadInput);
  expect_one_line_naming(unknown.err, path("nowhere.zrr"));
  EXPECT_NE(unknown.err.find("give it with --level-file"), std::string::npos) << unknown.err;

  // Read again from disk, because the copy in memory now has its hash changed.
  read = read_replay_file(replay);
  // The moves stay the same and just the recorded result is raised by one, so the run plays
  // through and then disagrees with it. That has a status of its own, apart from bad input.
  read.replay->resultMoves += 1;
  ASSERT_TRUE(write_replay_file(path("longer.zrr"), *read.replay, error)) << error;
  const SimRun longer = run({"--replay", path("longer.zrr")});
  EXPECT_EQ(longer.status, kExitReplayDiffers);
  EXPECT_FALSE(longer.out.empty()) << "the run is printed all the same";
  expect_one_line_naming(longer.err, path("longer.zrr"));
}

TEST_F(ReplayRunTest, DamagedTruncatedAndForeignReplaysAreRefusedInOneLine) {
  const std::string good = path("good.zrr");
  ASSERT_EQ(run({"--level-file", level_file(3).string(), "--moves", "U R", "--save-replay", good}).status, 0);
  std::ifstream in(good);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  struct Bad {
    const char* name;
    std::string text;
  };
  // Four ways to be wrong: JSON cut off after a third, sound JSON of another kind, bytes that are
  // not text, and a replay that is good but for one move's name. The binary case gives its length,
  // 6, because a plain C string would end at the first zero byte.
  const Bad bad[] = {
      {"truncated.zrr", text.substr(0, text.size() / 3)},
      {"level.zrr", R"({"name": "Level1-3", "tiles": []})"},
      {"binary.zrr", std::string("\x1f\x8b\x08\x00\x00\x00", 6)},
      {"badmove.zrr", text.substr(0, text.find("\"U\"")) + "\"W\"" + text.substr(text.find("\"U\"") + 3)},
  };
  for (const Bad& b : bad) {
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // run opens it.
    std::ofstream(path(b.name), std::ios::binary) << b.text;
    const SimRun r = run({"--replay", path(b.name)});
    EXPECT_EQ(r.status, kExitBadInput) << b.name;
    EXPECT_TRUE(r.out.empty()) << b.name;
    expect_one_line_naming(r.err, path(b.name));
  }
  const SimRun missing = run({"--replay", path("missing.zrr")});
  EXPECT_EQ(missing.status, kExitBadInput);
  expect_one_line_naming(missing.err, path("missing.zrr"));
  // The replay already fixes moves, seed and frame rate, so giving any of them again is refused
  // instead of letting one win over the other.
  for (const auto& extra : std::vector<std::vector<std::string>>{{"--moves", "U"}, {"--seed", "3"}, {"--fps", "30"}}) {
    std::vector<std::string> args = {"--replay", good};
    args.insert(args.end(), extra.begin(), extra.end());
    const SimRun r = run(args);
    EXPECT_EQ(r.status, kExitBadInput) << extra[0];
    EXPECT_NE(r.err.find("the replay holds it"), std::string::npos) << r.err;
  }
}

TEST_F(ReplayRunTest, AReplayThatCannotBeWrittenKeepsTheOldOneAndSaysSo) {
  const std::string replay = path("kept.zrr");
  ASSERT_EQ(run({"--level-file", level_file(3).string(), "--moves", "U", "--save-replay", replay}).status, 0);
  std::ifstream in(replay);
  const std::string before((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A folder now stands where the writer puts its temporary file, so the second save fails. The
  // earlier replay must come through unchanged, since it is replaced at the end and not written
  // over in place.
  fs::create_directory(replay + ".tmp");
  const SimRun r = run({"--level-file", level_file(3).string(), "--moves", "U R", "--save-replay", replay});
  // The input was good and the saving failed, so the status is the internal one and not that for
  // bad input.
  EXPECT_EQ(r.status, kExitInternal);
  expect_one_line_naming(r.err, replay);
  std::ifstream again(replay);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>()), before);
}

TEST_F(ReplayRunTest, TheSceneModePlaysItsOwnReplaysBackFindingTheLevelByItsHash) {
  // Level 8 tells no story, so its swipes are taken from the start.
  const std::string replay = path("scene.zrr");
  const std::string solution = solution_of(level_at(8));
  // Each move takes two characters, a letter and a space, so cutting at 4 puts the pause and
  // resume clicks between the second and third moves.
  const std::string moves = solution.substr(0, 4) + "click:pause click:resume " + solution.substr(4);
  const SimRun played = run({"--scene", "--level", "8", "--moves", moves, "--save-replay", replay});
  ASSERT_EQ(played.status, 0) << played.err;
  const ReplayFileResult read = read_replay_file(replay);
  ASSERT_TRUE(read) << read.error;
  EXPECT_EQ(replay_script(*read.replay) + " ", solution) << "the moves of the run, not its clicks";
  EXPECT_EQ(read.replay->outcome, ReplayOutcome::Win);

  // No --level is given: the stored hash alone must lead to index 8.
  const SimRun scene = run({"--scene", "--replay", replay});
  ASSERT_EQ(scene.status, 0) << scene.err;
  const auto json = nlohmann::json::parse(scene.out);
  EXPECT_EQ(json["currentLevelID"], 8);
  EXPECT_TRUE(json["showWin"]);
  EXPECT_EQ(json["moves"], nlohmann::json::parse(played.out)["moves"]);

  // A --level that names another level than the hash does is refused, and the message repeats the
  // flag so the user sees which part is in conflict.
  const SimRun wrong = run({"--scene", "--replay", replay, "--level", "4"});
  EXPECT_EQ(wrong.status, kExitBadInput);
  expect_one_line_naming(wrong.err, replay);
  EXPECT_NE(wrong.err.find("--level 4"), std::string::npos) << wrong.err;
}

TEST_F(ReplayRunTest, ARunsReplayHoldsWhatTheBoardTookAndPlaysBackToTheSameEnd) {
  // Level 12 (three moves: D U L). In a scene run the replay is what the board took, however it was
  // asked for: the restart button, a hint that starts the level over. The board mode's replay is its
  // move tokens, a refused one too.
  const std::string level12 = level_file(11).string();
  struct Case {
    const char* name;
    std::vector<std::string> mode;
    const char* moves;
    const char* replay;
    int resultMoves;
  };
  // In the first case D, Z and Y leave one move made. The restart clears it, the next Z takes the
  // restart back and so restores that one, and six more moves give 7. In the hint case the U made
  // before the hint is dropped by the restart, leaving the 3 moves of the solution. The board case
  // opens with a Z that has nothing to undo, and it is still written down.
  const Case cases[] = {
      {"restart button taken back",
       {"--scene", "--level", "11"},
       "D Z Y click:restart Z U D U D U L",
       "D Z Y reset Z U D U D U L",
       7},
      {"restart button", {"--scene", "--level", "11"}, "U D click:restart D U L", "U D reset D U L", 3},
      {"hint starts the level over",
       {"--scene", "--level", "11", "--hints", "3"},
       "U click:hint D U L",
       "U reset D U L",
       3},
      {"board mode", {"--level-file", level12}, "Z U D reset D U L", "Z U D reset D U L", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string replay = path("run.zrr"), again = path("again.zrr");
    std::vector<std::string> args = c.mode;
    args.insert(args.end(), {"--moves", c.moves, "--save-replay", replay});
    expect_won(run(args), c.resultMoves);

    const ReplayFileResult read = read_replay_file(replay);
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(replay_script(*read.replay), c.replay);
    EXPECT_EQ(read.replay->outcome, ReplayOutcome::Win);
    EXPECT_EQ(read.replay->resultMoves, c.resultMoves);

    std::vector<std::string> back = {"--replay", replay, "--save-replay", again};
    // A replay made in a scene is played in a scene again; without the flag it would run in board
    // mode.
    if (c.mode.front() == "--scene") back.insert(back.begin(), "--scene");
    expect_won(run(back), c.resultMoves);
    // Its moves played back at their frames are stamped with the same frames again.
    const ReplayFileResult resaved = read_replay_file(again);
    ASSERT_TRUE(resaved) << resaved.error;
    // Compares the whole replay, frame stamps included, so a playback that ran even one frame late
    // would fail.
    EXPECT_EQ(*resaved.replay, *read.replay);
  }
}

}  // namespace
}  // namespace game::sim
