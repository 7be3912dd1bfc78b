// The simulator run whole, in-process: a played run's JSON, the trace, determinism, and a table of
// bad inputs that each end with status 2 and one line naming the problem.
#include "app/sim/Simulator.h"
#include "platform/device/Log.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace game::sim;
namespace fs = std::filesystem;

namespace {

// Zada starts at x 0, z 0 and Revu at x 0, z 2; Right adds 1 to x and Down takes 1 from z. The
// first Right moves both. The second takes Zada to her meeting tile at 2, 0, while the robot at 2,
// 2 stops Revu. Down takes Revu to 1, 1, his meeting tile, while the robot at 2, -1 stops Zada.
// Changing a tile or its place in the list changes the numbers expected below.
constexpr const char* kWalk = R"({
  "name": "Level2-0",
  "tiles": [
    {"type": "StartRight", "pos": [0, 0, 0]},
    {"type": "Empty", "pos": [1, 0, 0]},
    {"type": "Empty", "pos": [2, 0, 0], "endPoint": true},
    {"type": "Slot", "pos": [3, 0, 0]},
    {"type": "EndRight", "pos": [0, 0, 2]},
    {"type": "Empty", "pos": [1, 0, 2]},
    {"type": "Empty", "pos": [1, 0, 1], "endPoint": true},
    {"type": "Robot", "pos": [2, 0, 2], "still": true},
    {"type": "Robot", "pos": [2, 0, -1], "still": true}
  ],
  "hints": ["Right", "Right", "Down"]
})";

struct SimRun {
  int status = -1;
  std::string out;
  std::string err;
};

class SimulatorTest : public ::testing::Test {
 protected:
  void SetUp() override { write("walk.json", kWalk); }

  fs::path write(const std::string& name, const std::string& text) {
    // The unnamed stream closes at the end of the statement, so the text is on disk before the
    // path is returned.
    std::ofstream(dir / name, std::ios::binary) << text;
    return dir / name;
  }
  SimRun run(std::vector<std::string> args) {
    // The program's name goes in before the pointers are taken. Inserting later would move the
    // strings and leave argv pointing at old memory.
    args.insert(args.begin(), "zadarevu-sim");
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    std::ostringstream out, err;
    SimRun r;
    r.status = run_simulator(argv, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
  }
  std::string level(const char* name = "walk.json") const { return (dir / name).string(); }

  zr_test::ScratchFolder scratch;
  // Members are built in the order they are declared, so scratch must stay above dir, which asks
  // it for its path.
  fs::path dir = scratch.path();
};

TEST_F(SimulatorTest, APlayedRunPrintsTheOutcome) {
  const SimRun r = run({"--level-file", level(), "--moves", "R R D"});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto json = nlohmann::json::parse(r.out);
  EXPECT_EQ(json["moves"], 3) << "the last two swipes move one character each, and count";
  EXPECT_TRUE(json["theyMet"]);
  EXPECT_TRUE(json["showWin"]);
  EXPECT_FALSE(json["isGameOver"]);
  EXPECT_FALSE(json["liftOnOff"]);
  // Both have sunk into their meeting tiles (the win routine), on their meeting tiles.
  EXPECT_EQ(json["zada"][0], 2.0);
  EXPECT_EQ(json["zada"][2], 0.0);
  // The height is checked as a bound, because the sinking goes on for as long as the run lasts; x
  // and z must be exact.
  EXPECT_LE(json["zada"][1], -10.0);
  EXPECT_EQ(json["revu"][0], 1.0);
  EXPECT_EQ(json["revu"][2], 1.0);
  // The level lists nine tiles and one is a Slot, so eight are reported. From there on the place
  // in this list and the id differ: entry 3 is record 4, and entry 6 is record 7, the robot at 2,
  // 0, 2.
  ASSERT_EQ(json["tiles"].size(), 8u) << "the Slot builds nothing";
  EXPECT_EQ(json["tiles"][3]["id"], 4) << "ids are record indexes, Slot counted";
  EXPECT_EQ(json["tiles"][3]["type"], "EndRight");
  EXPECT_EQ(json["tiles"][6]["pos"], nlohmann::json::parse("[2.0, 0.5, 2.0]"));
  ASSERT_EQ(json["swipes"].size(), 3u);
  EXPECT_EQ(json["swipes"][2], nlohmann::json::parse(R"({"token": "D", "accepted": true})"));
  const std::vector<std::string> sounds = json["sounds"];
  ASSERT_GE(sounds.size(), 4u);
  EXPECT_EQ(sounds[0], "InitDore");
  EXPECT_EQ(sounds[1], "InitDare");
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), "MoveDore4"), sounds.end()) << "Zada bumps into the robot";
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), "VohoDore"), sounds.end());
}

TEST_F(SimulatorTest, RefusedSwipesUndoAndResetAreReported) {
  const SimRun r = run({"--level-file", level(), "--moves", "R Z R undo undo reset wait:0.5 Up"});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto json = nlohmann::json::parse(r.out);
  // One answer for each token, the wait included. R, Z, R and undo leave nothing to take back, so
  // the second undo is the one refused.
  const std::vector<bool> accepted = {true, true, true, true, false, true, true, true};
  ASSERT_EQ(json["swipes"].size(), accepted.size());
  for (std::size_t i = 0; i < accepted.size(); ++i) EXPECT_EQ(json["swipes"][i]["accepted"], accepted[i]) << i;
  EXPECT_TRUE(json["isGameOver"]) << "Up from the start walks Zada off the board";
  // The reset puts the count back to 0, so the Up that ends the game is the one move reported.
  EXPECT_EQ(json["moves"], 1);
}

TEST_F(SimulatorTest, TheSameInputGivesTheSameOutputAndTheTraceIsOneJsonObjectALine) {
  const std::vector<std::string> args = {"--level-file", level(), "--moves", "R U D R D", "--seed", "42", "--trace"};
  const SimRun first = run(args);
  const SimRun second = run(args);
  ASSERT_EQ(first.status, 0);
  EXPECT_EQ(first.out, second.out);
  EXPECT_EQ(first.err, second.err);
  // The trace goes to the error stream, which keeps the output a single JSON document with or
  // without --trace.
  std::istringstream lines(first.err);
  std::string line;
  int count = 0, tokens = 0, sounds = 0;
  while (std::getline(lines, line)) {
    SCOPED_TRACE(line);
    const auto event = nlohmann::json::parse(line);
    ASSERT_TRUE(event.contains("frame"));
    // A comparison adds 1 when true, so this counts the token events; the script has five tokens.
    tokens += event["event"] == "token";
    sounds += event["event"] == "sound";
    ++count;
  }
  EXPECT_EQ(tokens, 5);
  EXPECT_GT(sounds, 0);
  EXPECT_GT(count, 20);
  EXPECT_EQ(run({"--level-file", level(), "--moves", "R U D R D", "--seed", "42"}).out, first.out)
      << "tracing does not change the run";
}

TEST_F(SimulatorTest, BadInputEndsWithStatusTwoAndOneLineNamingIt) {
  const fs::path broken = write("broken.json", "{\"tiles\": [ {\"type\": \"Empty\", ");
  const fs::path unknown_type = write("type.json", R"({"tiles": [{"type": "Slott", "pos": [0, 0, 0]}]})");
  const fs::path no_tiles = write("notiles.json", R"({"name": "Level1-0"})");
  const fs::path extra_key = write("extra.json", R"({"tiles": [], "colour": 3})");
  const fs::path a_file = write("plain.txt", "x");
  struct Case {
    std::vector<std::string> args;
    const char* names;  // the line must hold this
  };
  // The cases go from files that can't be read, through level data that breaks the format, to bad
  // moves and flags. Each gives the piece of text a user would need to find the cause, such as the
  // path inside the JSON. The last has moves but no level, and the line must name the missing
  // flag.
  const std::vector<Case> cases = {
      {{"--level-file", (dir / "missing.json").string()}, "missing.json"},
      {{"--level-file", dir.string()}, "not a regular file"},
      {{"--level-file", broken.string()}, "broken.json"},
      {{"--level-file", unknown_type.string()}, "/tiles/0/type"},
      {{"--level-file", no_tiles.string()}, "tiles"},
      {{"--level-file", extra_key.string()}, "colour"},
      {{"--level-file", level(), "--moves", "R Q"}, "token 2 \"Q\""},
      {{"--level-file", level(), "--moves", "wait:x"}, "wait:x"},
      {{"--level-file", level(), "--fps", "0"}, "--fps"},
      {{"--level-file", level(), "--fps", "abc"}, "--fps"},
      {{"--level-file", level(), "--seed", "-3"}, "--seed"},
      {{"--level-file", level(), "--save-dir", a_file.string()}, "not a folder"},
      {{"--level-file", level(), "--colour"}, "--colour"},
      {{"--moves", "R"}, "--level-file"},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const std::string& a : c.args) shown += a + " ";
    SCOPED_TRACE(shown);
    const SimRun r = run(c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.out.empty()) << r.out;
    // Asserted first, because on an empty string size() - 1 below would wrap round to the largest
    // value and match npos.
    ASSERT_FALSE(r.err.empty());
    // If the first line break is also the last character, there is exactly one line.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "exactly one line: " << r.err;
    EXPECT_NE(r.err.find(c.names), std::string::npos) << r.err;
  }
}

TEST_F(SimulatorTest, TheSaveFolderIsMadeAndHoldsTheRunsLog) {
  // Neither folder exists yet, so both levels have to be made by the run.
  const fs::path save = dir / "data" / "deeper";
  const SimRun r = run({"--level-file", level(), "--moves", "R", "--save-dir", save.string()});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(fs::is_directory(save));
  EXPECT_TRUE(fs::exists(save / "zadarevu.log"));
  // A save folder made here is its owner's alone, as the game's data folder is; and so is its log.
  for (const fs::path& made : {dir / "data", save})
    EXPECT_EQ(fs::status(made).permissions() & fs::perms::all, fs::perms::owner_all) << made;
  // The mask leaves out special bits such as set-group-ID, which a folder can pass on and which
  // say nothing about who may read the log.
  EXPECT_EQ(fs::status(save / "zadarevu.log").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
}

// A level the level tool calls invalid is not played: the simulator refuses it with the tool's
// own line. (How the board copes with such a level is BoardBuild's to show.)
TEST_F(SimulatorTest, ALevelWithoutCharactersIsRefusedWithTheLevelToolsLine) {
  // The one tile is a plain Empty, so the file is valid JSON with known types and fails just for
  // having no start.
  write("empty.json", R"({"name": "Level3-0", "tiles": [{"type": "Empty", "pos": [0, 0, 0]}]})");
  const SimRun r = run({"--level-file", level("empty.json"), "--moves", "U D"});
  EXPECT_EQ(r.status, 2) << r.err;
  EXPECT_TRUE(r.out.empty()) << r.out;
  EXPECT_NE(r.err.find(level("empty.json") + ": /tiles: no start tile (Zada's)"), std::string::npos) << r.err;
}

}  // namespace
