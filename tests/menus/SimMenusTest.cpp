// The simulator's scene mode with the menus, hints and story: level select clicks by catalogue
// index and arrows, taps moving the story on, the settings toggles, and what the JSON reports.
#include "../level/SceneFixture.h"

namespace {

using scene_test::SceneFixture;
using scene_test::SceneRun;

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

}  // namespace
