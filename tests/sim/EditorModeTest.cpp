// The simulator's editor mode: edits through its tokens and through the touch path, the live proof
// after each, saving finished levels and drafts, "Play it" in the real level scene and the way back,
// a catalogue level opened and saved again, and bad input refused in one line with nothing written.
#include "app/sim/Simulator.h"
#include "game/state/LevelFile.h"
#include "platform/device/FileRead.h"
#include "platform/device/FileWrite.h"
#include "platform/device/Log.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

using namespace game::sim;
namespace fs = std::filesystem;

namespace {

// The new level the editor starts with: Zada at (1, 3) and Revu at (1, 2), both facing right, a
// meeting tile right of each, floor to x 4. A swipe right wins.
struct EditorRun {
  int status = -1;
  nlohmann::json json;
  std::string err;
};

class EditorModeTest : public ::testing::Test {
 protected:
  EditorRun run(const std::string& moves, std::vector<std::string> more = {}) {
    std::vector<std::string> args{"zadarevu-sim", "--editor", "--save-dir", save.path().string(), "--moves", moves};
    args.insert(args.end(), more.begin(), more.end());
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    std::ostringstream out, err;
    EditorRun r;
    r.status = run_simulator(argv, out, err);
    r.err = err.str();
    if (r.status == 0) r.json = nlohmann::json::parse(out.str());
    return r;
  }
  fs::path level(const std::string& name) const { return save.path() / "levels" / (name + ".json"); }
  fs::path draft(const std::string& name) const { return save.path() / "levels" / "drafts" / (name + ".json"); }
  static std::string read(const fs::path& file) { return platform::read_regular_file(file, 1 << 20).bytes; }
  static std::vector<bool> accepted(const EditorRun& r) {
    std::vector<bool> out;
    for (const auto& s : r.json["swipes"]) out.push_back(s["accepted"]);
    return out;
  }

  zr_test::ScratchFolder save;
};

struct Scenario {
  const char* name;
  const char* moves;
  const char* verdict;
  int optimum;
  int tiles;
};

// Each edit is proved before the next token: what the JSON shows is the proof of the level as the
// script leaves it.
const Scenario kScenarios[] = {
    {"NewLevel", "", "solvable", 1, 8},
    {"PlaceAConveyor", "edit:place:conveyor-right:3:3", "solvable", 1, 8},
    {"PlaceOffTheBoard", "edit:place:ground:0:3", "solvable", 1, 9},
    {"RemoveZadasMeetingTile", "edit:remove:2:3", "unsolvable", -1, 7},
    {"UndoTheRemoval", "edit:remove:2:3 edit:undo", "solvable", 1, 8},
    {"RedoTheRemoval", "edit:remove:2:3 edit:undo edit:redo", "unsolvable", -1, 7},
    {"RaisingZadasMeetingTileLeavesHerNoFloor", "edit:raise:2:3", "unsolvable", -1, 8},
    {"RemoveRevu", "edit:remove:1:2", "not playable", -1, 7},
    {"TurningAStartChangesNoRule", "edit:rotate:1:3 edit:rotate:1:3", "solvable", 1, 8},
    // Zada's meeting tile a step further: Revu waits at the wall (a fixed block) while she walks on.
    {"AWalkOfTwo", "edit:remove:2:3 edit:place:ground:2:3 edit:place:meeting:3:3 edit:place:still:3:2", "solvable", 2,
     9},
};

class EditorScenarios : public EditorModeTest, public ::testing::WithParamInterface<Scenario> {};

TEST_P(EditorScenarios, TheProofFollowsTheEdits) {
  const Scenario& s = GetParam();
  const EditorRun r = run(s.moves);
  ASSERT_EQ(r.status, 0) << r.err;
  for (const bool a : accepted(r)) EXPECT_TRUE(a) << r.json["swipes"].dump();
  const auto& e = r.json["editor"];
  EXPECT_EQ(e["verdict"], s.verdict) << e.dump();
  EXPECT_EQ(e["optimum"], s.optimum);
  EXPECT_EQ(e["solvable"], s.optimum > 0);
  EXPECT_EQ(e["tiles"], s.tiles);
  EXPECT_EQ(r.json["scene"], "Editor");
  // The share of boards lost for good: none of a level that cannot be played, all of one that
  // cannot be won, fewer than all where the start still wins.
  const std::string verdict = s.verdict;
  if (verdict == "not playable") {
    EXPECT_TRUE(e["deadEndShare"].is_null()) << e.dump();
  } else {
    ASSERT_TRUE(e["deadEndShare"].is_number()) << e.dump();
    if (verdict == "unsolvable") {
      EXPECT_EQ(e["deadEndShare"].get<double>(), 1.0);
    } else {
      EXPECT_LT(e["deadEndShare"].get<double>(), 1.0);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Edits, EditorScenarios, ::testing::ValuesIn(kScenarios),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditorModeTest, AnEditThatChangesNothingIsNotAccepted) {
  const EditorRun r = run("edit:place:meeting:2:3 edit:rotate:2:2 edit:undo edit:undo edit:redo");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(accepted(r), (std::vector<bool>{false, false, false, false, false}));
  EXPECT_EQ(r.json["editor"]["status"], "Nothing to redo");
}

TEST_F(EditorModeTest, AWinnableLevelIsSavedFinishedAndAnUnwinnableOneAsADraft) {
  const EditorRun won = run("edit:save:Walk");
  ASSERT_EQ(won.status, 0) << won.err;
  EXPECT_EQ(won.json["editor"]["saved"], level("Walk").string());
  const game::LevelFileResult file = game::read_level_file(level("Walk"));
  ASSERT_TRUE(file) << file.error;
  EXPECT_EQ(file.level->name, "Level1-Walk");
  EXPECT_EQ(file.level->targetMoves, 1);
  // And it plays from the command line like any level file, its stored solution winning it.
  {
    const std::string path = level("Walk").string();
    const std::vector<const char*> argv{"zadarevu-sim", "--level-file", path.c_str(), "--moves", "R"};
    std::ostringstream out, err;
    ASSERT_EQ(run_simulator(argv, out, err), 0) << err.str();
    const nlohmann::json played = nlohmann::json::parse(out.str());
    EXPECT_TRUE(played["theyMet"]);
    EXPECT_TRUE(played["showWin"]);
  }

  const EditorRun lost = run("edit:remove:2:3 edit:save:Fall");
  ASSERT_EQ(lost.status, 0) << lost.err;
  EXPECT_EQ(lost.json["editor"]["saved"], draft("Fall").string());
  EXPECT_FALSE(fs::exists(level("Fall")));
  EXPECT_TRUE(game::read_level_file(draft("Fall"), game::LevelFileRules::Record));

  const EditorRun forced = run("edit:draft:Sketch");
  EXPECT_EQ(forced.json["editor"]["saved"], draft("Sketch").string()) << "a winnable level may be a draft too";
}

TEST_F(EditorModeTest, ALevelSavedElsewhereIsNeverWrittenOver) {
  ASSERT_EQ(run("edit:save:Mine").status, 0);
  const std::string before = read(level("Mine"));
  const EditorRun again = run("edit:place:ground:0:3 edit:save:Mine");
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(accepted(again), (std::vector<bool>{true, false}));
  EXPECT_TRUE(again.json["editor"]["saved"].is_null());
  EXPECT_NE(again.json["editor"]["status"].get<std::string>().find("is another level already"), std::string::npos);
  EXPECT_EQ(read(level("Mine")), before);
  // Opened from that file, the level is saved over it.
  const EditorRun opened = run("edit:place:ground:0:3 edit:save:Mine", {"--level-file", level("Mine").string()});
  ASSERT_EQ(opened.status, 0) << opened.err;
  EXPECT_EQ(accepted(opened), (std::vector<bool>{true, true}));
  EXPECT_NE(read(level("Mine")), before);
}

TEST_F(EditorModeTest, TheFingerPlacesPaintsAndTurnsThroughTheTouchPath) {
  // A tap places the palette's kind; a drag paints every slot it crosses; a tap on a conveyor of
  // the palette's kind turns it.
  const EditorRun r =
      run("edit:select:ground edit:drag:1:1:4:1 edit:select:conveyor-up edit:tap:3:3 edit:tap:3:3 edit:save:Painted");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(accepted(r), (std::vector<bool>{true, true, true, true, true, true}));
  const game::LevelFileResult file = game::read_level_file(level("Painted"));
  ASSERT_TRUE(file) << file.error;
  int row = 0;
  bool turned = false;
  for (const game::tls& t : file.level->tiles) {
    if (t.pos.z == 1.0f && t.type == game::TileType::Empty) ++row;
    if (t.pos == platform::Vec3(3.0f, 0.0f, 3.0f)) turned = t.type == game::TileType::BandaRight;
  }
  EXPECT_EQ(row, 4) << "the drag painted four slots";
  EXPECT_TRUE(turned) << "placed facing up, then turned a quarter clockwise";
  // The whole drag undoes as one edit.
  const EditorRun undone = run("edit:select:ground edit:drag:1:1:4:1 edit:undo");
  EXPECT_EQ(undone.json["editor"]["tiles"], 8);
}

TEST_F(EditorModeTest, PlayItPlaysTheRealLevelSceneAndTheWinLeadsBack) {
  const EditorRun r = run("edit:place:conveyor-right:3:3 edit:play R");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(accepted(r), (std::vector<bool>{true, true, true}));
  EXPECT_EQ(r.json["scene"], "Level1");
  EXPECT_TRUE(r.json["showWin"]);
  EXPECT_EQ(r.json["moves"], 1);
  EXPECT_EQ(r.json["editor"]["optimum"], 1) << "the proof as the editor last showed it";

  const EditorRun back = run("edit:play R click:next");
  ASSERT_EQ(back.status, 0) << back.err;
  EXPECT_EQ(back.json["scene"], "Editor");
  EXPECT_NE(back.json["editor"]["status"].get<std::string>().find("Won in 1"), std::string::npos)
      << back.json["editor"]["status"];
  EXPECT_TRUE(fs::exists(save.path() / "my-levels.json")) << "the best result is kept";
  // The guest level left the player's own save as it was: no progress was written for it.
  EXPECT_EQ(back.json["levelProps"].size(), 0u);
}

TEST_F(EditorModeTest, ALevelPlayedFromTheEditorIsHeadedByItsOwnName) {
  struct Case {
    const char* moves;
    const char* heading;
  };
  // An unnamed level goes under the name the editor gives a new one.
  const Case cases[] = {{"edit:save:castle edit:play", "castle"}, {"edit:play", "new"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.moves);
    const EditorRun r = run(c.moves);
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.json["scene"], "Level1");
    EXPECT_EQ(r.json["labels"]["levelName"], c.heading);
  }
}

TEST_F(EditorModeTest, ALevelThatCannotBePlayedIsNotPlayed) {
  const EditorRun r = run("edit:remove:1:2 edit:play R");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(accepted(r), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(r.json["scene"], "Editor");
  EXPECT_NE(r.json["editor"]["status"].get<std::string>().find("no end tile"), std::string::npos);
}

TEST_F(EditorModeTest, ACatalogueLevelOpenedAndSavedAgainIsTheSameFile) {
  const fs::path original = fs::path(ZR_SOURCE_DIR) / "content" / "levels" / "024.json";
  const EditorRun r = run("edit:save:24", {"--level-file", original.string()});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(r.json["editor"]["solvable"]);
  EXPECT_EQ(read(level("24")), read(original));
}

TEST_F(EditorModeTest, BadInputIsOneLineAndWritesNothing) {
  platform::log::set_stderr(false);
  const fs::path broken = save.path() / "broken.json";
  ASSERT_FALSE(platform::write_whole_file(broken, "{\"tiles\": [{\"type\": \"Wall\"}]}"));
  const struct {
    std::vector<std::string> args;
    const char* says;
  } bad[] = {
      {{"--moves", "edit:place:wall:1:1"}, "token 1 \"edit:place:wall:1:1\": unknown kind \"wall\""},
      {{"--moves", "edit:place:ground:1"}, "it is written edit:place:KIND:X:Z"},
      {{"--moves", "edit:remove:1:x"}, "\"x\" is not a slot"},
      {{"--moves", "edit:save:../escape"}, "only letters"},
      {{"--moves", "edit:frob"}, "unknown edit"},
      {{"--moves", "edit:play Q"}, "token 2 \"Q\""},
      {{"--level-file", broken.string()}, "broken.json: /tiles/0/type: unknown TileType name \"Wall\""},
      {{"--scene"}, "--editor excludes --scene and --game"},
  };
  for (const auto& b : bad) {
    std::vector<std::string> args{"zadarevu-sim", "--editor", "--save-dir", save.path().string()};
    args.insert(args.end(), b.args.begin(), b.args.end());
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    std::ostringstream out, err;
    EXPECT_EQ(run_simulator(argv, out, err), 2) << b.says;
    const std::string line = err.str();
    EXPECT_NE(line.find(b.says), std::string::npos) << line;
    EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
    EXPECT_TRUE(out.str().empty());
  }
  EXPECT_FALSE(fs::exists(save.path() / "levels"));
  platform::log::set_stderr(true);
}

}  // namespace
