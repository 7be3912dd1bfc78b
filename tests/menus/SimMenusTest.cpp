// The simulator's scene mode with the menus, hints and story: level select clicks by catalogue
// index and arrows, taps moving the story on, the settings toggles, and what the JSON reports.
#include "../level/SceneFixture.h"

#include "game/state/LevelFile.h"

namespace {

using scene_test::SceneFixture;
using scene_test::SceneRun;
namespace fs = std::filesystem;

class SimMenusTest : public SceneFixture {
 protected:
  // The fixture catalogue tests/fixtures/levels/menus: twenty copies of the first level, "Level1-0"
  // to "Level1-9" and "Level2-10" to "Level2-19"; level 3 has three story lines and a pick-up.
  SceneRun play(int level, const std::string& moves, std::vector<std::string> extra = {}) {
    return scene(level, moves, std::move(extra), "menus");
  }
};

TEST_F(SimMenusTest, LevelSelectClicksTurnTheBlocksAndLoadTheLevelOfACatalogueIndex) {
  SceneRun r = play(4, "click:levelSelect click:levels:next");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(r.accepted(1));
  EXPECT_EQ(r.json["levelSelect"]["currentBlock"], 2);
  EXPECT_EQ(r.count_sound("LevelsNext"), 1);

  r = play(4, "click:levelSelect click:levels:17");
  EXPECT_FALSE(r.accepted(1)) << "level 18 is on the second block";
  EXPECT_EQ(r.json["levelSelect"]["currentBlock"], 1);

  r = play(4, "click:levelSelect click:levels:next click:levels:prev click:levels:2");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(r.accepted(3));
  EXPECT_EQ(r.json["currentLevelID"], 2) << "an unlocked level is loaded";
  EXPECT_EQ(r.json["scene"], "Level1");
  EXPECT_FALSE(r.json["isHintMode"]);

  r = play(4, "click:levelSelect click:levels:9");
  EXPECT_EQ(r.json["currentLevelID"], 4) << "level 10 is locked";
  EXPECT_EQ(r.count_sound("ClickDisable"), 1);
}

TEST_F(SimMenusTest, AClickOutsideTheButtonsOrTheLevelSelectIsABadToken) {
  for (const char* moves : {"click:levels:x", "click:levels:", "click:levels:-1", "click:level:3"}) {
    SCOPED_TRACE(moves);
    const SceneRun r = play(4, moves);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("token 1"), std::string::npos) << r.err;
  }
}

TEST_F(SimMenusTest, TheFirstLevelReportsHintModeAndTheHandPointingAtItsFirstStep) {
  SceneRun r = play(0, "wait:3.5");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(r.json["isHintMode"]);
  EXPECT_EQ(r.json["currentHintID"], 0);
  EXPECT_TRUE(r.json["hand"]["shown"]);
  EXPECT_EQ(r.json["hand"]["direction"], "Right");
  r = play(0, "wait:3.5 R L R");
  EXPECT_TRUE(r.accepted(1));
  EXPECT_FALSE(r.accepted(2)) << "off the hinted direction";
  EXPECT_TRUE(r.accepted(3));
  EXPECT_EQ(r.json["currentHintID"], 2);
  EXPECT_EQ(r.json["hand"]["direction"], "Down");
}

TEST_F(SimMenusTest, ATapMovesTheStoryOnAndTheLinesOnScreenAreReported) {
  SceneRun r = play(3, "wait:1");
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(r.json["dialogLines"].size(), 1u);
  EXPECT_TRUE(r.json["isDialogOn"]);
  const std::string first = r.json["dialogLines"][0];
  r = play(3, "wait:1 tap");
  ASSERT_EQ(r.json["dialogLines"].size(), 2u) << "the tap brought the next line at once";
  EXPECT_EQ(r.json["dialogLines"][1], first) << "newest first";
  EXPECT_TRUE(r.json["swipes"][1]["accepted"]);
}

TEST_F(SimMenusTest, EnterSpaceAndAMoveTheStoryOnAsATapDoes) {
  for (const char* press : {"key:Return", "key:Space", "pad:a"}) {
    SCOPED_TRACE(press);
    const SceneRun r = play(3, std::string("wait:1 ") + press);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.json["dialogLines"].size(), 2u) << "the next line at once";
    EXPECT_EQ(r.json["moves"], 0);
  }
}

TEST_F(SimMenusTest, SettingsTogglesAndTheLanguageShowInTheJson) {
  const SceneRun r = play(4, "click:pause click:settings click:music click:dialogs click:shadow click:language");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_FALSE(r.json["sfxOnOff"]);
  EXPECT_FALSE(r.json["dialogsOnOff"]);
  EXPECT_FALSE(r.json["shadowOnOff"]);
  EXPECT_EQ(r.json["language"], "Spanish");
  EXPECT_TRUE(r.json["isPaused"]) << "the settings were opened from the pause";
  EXPECT_TRUE(r.has_panel("settings"));
}

TEST_F(SimMenusTest, APickupOnTheCataloguesLevelIsTakenOnTheWay) {
  // Taps a second apart bring the second and third lines; once the last has slid in, moves count.
  const SceneRun r = play(3, "wait:1 tap wait:1 tap wait:1.2 R", {"--hints", "2"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(r.accepted(5));
  EXPECT_EQ(r.count_sound("TakeHint"), 1);
  EXPECT_EQ(r.json["availableHints"], 3);
}

// Each pick-up of the shipped catalogue lies off its level's stored solution, beside Zada's start:
// the solution wins without it, and a step there and back first takes it and still wins.
TEST_F(SimMenusTest, TheCataloguesPickupsAreADetourFromTheSolution) {
  const fs::path folder = fs::path(ZR_SOURCE_DIR) / "content" / "levels";
  int checked = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const game::LevelFileResult file = game::read_level_file(entry.path());
    ASSERT_TRUE(file) << file.error;
    if (file.hintPickups.empty()) continue;
    const game::Level& level = *file.level;
    SCOPED_TRACE(level.name);
    const auto dash = level.name.find('-');
    const int index = std::stoi(level.name.substr(dash + 1));
    std::string solution;
    for (const game::hint& h : level.hints) solution += std::string(" ") + game::enum_name(h.dir).front();
    platform::Vec3 start{0.0f};
    for (const game::tls& t : level.tiles)
      if (t.type <= game::TileType::StartDown) start = t.pos;
    const platform::Vec3 way = file.hintPickups.front() - start;
    const char* there = way.x < -0.5f ? "L" : way.x > 0.5f ? "R" : way.z > 0.5f ? "U" : "D";
    const char* back = way.x < -0.5f ? "R" : way.x > 0.5f ? "L" : way.z > 0.5f ? "D" : "U";
    const auto play = [&](const std::string& moves) {
      const std::vector<std::string> args = {
          "zadarevu-sim", "--scene", "--level", std::to_string(index), "--levels-dir", folder.string(), "--save-dir",
          dir.string(),   "--moves", moves};
      std::vector<const char*> argv;
      for (const std::string& a : args) argv.push_back(a.c_str());
      std::ostringstream out, err;
      fs::remove_all(dir);
      EXPECT_EQ(game::sim::run_simulator(argv, out, err), 0) << err.str();
      return nlohmann::json::parse(out.str());
    };
    // A restart first: levels 0 and 1 would be in hint mode (none of them has a pick-up today).
    const nlohmann::json plain = play("click:restart" + solution);
    EXPECT_TRUE(plain["showWin"]);
    EXPECT_EQ(std::count(plain["sounds"].begin(), plain["sounds"].end(), "TakeHint"), 0);
    const nlohmann::json detour = play(std::string("click:restart ") + there + " " + back + solution);
    EXPECT_TRUE(detour["showWin"]);
    EXPECT_EQ(std::count(detour["sounds"].begin(), detour["sounds"].end(), "TakeHint"), 1);
    EXPECT_EQ(detour["moves"], static_cast<int>(level.hints.size()) + 2);
    ++checked;
  }
  EXPECT_GE(checked, 3) << "a few levels of the catalogue have a pick-up";
}

}  // namespace

namespace {

// key:NAME and pad:BUTTON go the window's way: the controls in play, the focus in a menu; the
// JSON says which button has the focus.
TEST_F(SimMenusTest, KeysAndGamepadButtonsWalkTheMenusAndTheJsonNamesTheFocus) {
  SceneRun r = play(4, "key:Escape key:Right");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(r.json["isPaused"]);
  EXPECT_EQ(r.json["focus"], "AchievementsButton");

  r = play(4, "pad:start pad:dpdown pad:dpleft pad:a");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(r.has_panel("settings"));
  EXPECT_EQ(r.json["focus"], "MusicButton") << "the settings open on their first choice";

  r = play(4, "key:Escape key:Return");
  EXPECT_FALSE(r.json["isPaused"]) << "Enter pressed Resume";
  EXPECT_TRUE(r.json["focus"].is_null()) << "no menu, no focus";

  r = play(4, "key:D key:Backspace");
  EXPECT_TRUE(r.accepted(0));
  EXPECT_EQ(r.json["moves"], 0) << "D moved, Backspace took it back";
}

}  // namespace
