// Winning a level through the scene mode: stars and medal against the target, the best result and
// the stars kept over repeat wins, the next level unlocked and its scene loaded, the last level
// leading to the closing scene and back.
#include "SceneFixture.h"

namespace {

using scene_test::corridor;
using scene_test::SceneFixture;
using scene_test::SceneRun;

class ScoringTest : public SceneFixture {};

// Levels 0 and 1 start in hint mode, which takes only the stored solution's swipes; these corridors
// are won by other moves, so an in-place restart (which ends hint mode) comes first.
std::string played(int length, int pairs) {
  return "click:restart " + corridor(length, pairs);
}

TEST_F(ScoringTest, StarsAndMedalFollowTheMovesAgainstATargetOfTwelve) {
  struct Case {
    int level;  // 0 can be won in 11 moves, 1 in 12; both have a target of 12
    int pairs;  // back-and-forth pairs added
    int moves, stars;
    bool medal;
  };
  const Case cases[] = {
      {0, 0, 11, 3, true}, {1, 0, 12, 3, false}, {0, 1, 13, 2, false}, {1, 2, 16, 2, false}, {0, 3, 17, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.moves << " moves");
    std::filesystem::remove_all(dir);
    const SceneRun r = scene(c.level, played(c.level == 0 ? 11 : 12, c.pairs));
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_TRUE(r.json["showWin"]);
    EXPECT_EQ(r.json["moves"], c.moves);
    EXPECT_TRUE(r.has_panel("win"));
    EXPECT_EQ(r.json["winStars"], c.stars);
    EXPECT_EQ(r.json["levelProps"][c.level]["stars"], c.stars);
    EXPECT_EQ(r.json["levelProps"][c.level]["bestMoves"], c.moves);
    EXPECT_TRUE(r.json["levelProps"][c.level]["levelComplete"]);
    EXPECT_EQ(r.has_panel("medal"), c.medal);
    EXPECT_EQ(r.json["totalMedals"], c.medal ? 1 : 0);
    EXPECT_EQ(r.label("winTotalMoves"), std::to_string(c.moves));
    EXPECT_EQ(r.label("winTargetMoves"), "12");
    EXPECT_EQ(r.label("winBestMoves"), std::to_string(c.moves));
    EXPECT_FALSE(r.has_panel("top")) << "the bars stay hidden once the characters met";
    EXPECT_FALSE(r.has_panel("bottom"));
  }
}

TEST_F(ScoringTest, RepeatWinsKeepTheBestResultAndNeverLoseStars) {
  // Each replay goes through the win panel's replay button, a scene change, which saves.
  SceneRun r = scene(1, played(12, 0) + " click:winRestart");
  ASSERT_EQ(r.status, 0) << r.err;
  r = scene(1, played(12, 2) + " click:winRestart");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.json["levelProps"][1]["stars"], 3) << "two stars shown, three kept";
  EXPECT_EQ(r.json["levelProps"][1]["bestMoves"], 12);
  r = scene(1, played(12, 2));
  EXPECT_EQ(r.json["winStars"], 2);
  EXPECT_EQ(r.label("winBestMoves"), "12") << "the panel shows the stored best, not this win";

  // Every win under the target earns a medal, repeat wins included.
  scene(0, played(11, 0) + " click:winRestart");
  r = scene(0, played(11, 0));
  EXPECT_EQ(r.json["totalMedals"], 2);
}

// The game may be closed on the win panel (a window closed, a phone ending the app): the win is
// saved when it is scored, not only at the next scene change.
TEST_F(ScoringTest, AWinIsSavedWhenItIsScoredAndOutlivesTheGameClosedOnTheWinPanel) {
  SceneRun r = scene(0, played(11, 0));
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_TRUE(r.has_panel("win"));
  r = scene(0, "");
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(r.json["levelProps"].size(), 2u);
  EXPECT_TRUE(r.json["levelProps"][0]["levelComplete"]);
  EXPECT_EQ(r.json["levelProps"][0]["stars"], 3);
  EXPECT_EQ(r.json["levelProps"][0]["bestMoves"], 11);
  EXPECT_TRUE(r.json["levelProps"][1]["levelUnlock"]);
  EXPECT_EQ(r.json["totalMedals"], 1);
}

TEST_F(ScoringTest, TheNextButtonUnlocksTheNextLevelAndLoadsItsScene) {
  const SceneRun r = scene(0, played(11, 0) + " click:next");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.json["scene"], "Level2");
  EXPECT_EQ(r.json["currentLevelID"], 1);
  ASSERT_EQ(r.json["levelProps"].size(), 2u);
  EXPECT_TRUE(r.json["levelProps"][1]["levelUnlock"]);
  EXPECT_EQ(r.json["levelProps"][1]["id"], 1);
  EXPECT_EQ(r.json["moves"], 0) << "a fresh board";
  EXPECT_EQ(r.label("levelName"), "Level 2");
  EXPECT_EQ(r.label("targetMoves"), "12");
  EXPECT_TRUE(r.has_panel("top"));
  EXPECT_GE(r.count_sound("Click"), 1);

  // The change saved the win and the new current level, with the player's sound setting.
  const auto entry = saved();
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->currentLevelID, 1);
  EXPECT_EQ(entry->levelProps[0].stars, 3);
  EXPECT_TRUE(entry->levelProps[0].levelComplete);
  EXPECT_TRUE(entry->levelProps[1].levelUnlock);
  EXPECT_TRUE(entry->sfxOnOff) << "saved before the loading screen silences the game";
}

TEST_F(ScoringTest, ReplayingAnEarlierLevelUnlocksNothingNew) {
  const SceneRun first = scene(2, "R R D click:winRestart");
  ASSERT_EQ(first.status, 0) << first.err;
  const std::size_t records = first.json["levelProps"].size();
  const SceneRun again = scene(0, played(11, 0));
  EXPECT_EQ(again.json["levelProps"].size(), records);
  EXPECT_TRUE(again.json["levelProps"][1]["levelUnlock"]);
}

TEST_F(ScoringTest, TheLastLevelLeadsToTheClosingSceneAndBackToItsLevelSelect) {
  SceneRun r = scene(2, "R R D click:next");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.json["scene"], "Final");
  EXPECT_EQ(r.json["currentLevelID"], 2) << "the current level stays on the last one";
  ASSERT_EQ(r.json["levelProps"].size(), 4u) << "a record for the id one past the last level";
  EXPECT_EQ(r.json["levelProps"][3]["id"], 3);
  EXPECT_EQ(r.label("totalStars"), "3");
  EXPECT_EQ(r.label("totalMedals"), "0");

  r = scene(2, "R R D click:next back");
  EXPECT_EQ(r.json["scene"], "Level3");
  EXPECT_EQ(r.json["currentLevelID"], 2);
  EXPECT_TRUE(r.has_panel("levelSelect")) << "the closing scene leads back to the level select";
}

}  // namespace
