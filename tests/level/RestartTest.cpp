// Falls, game over and restarts through the scene mode: the game-over panel a second after a fall,
// its hint button with and without hints, restarts in place counting towards the hint offer, the
// reload that starts the count again, the reset of all progress, and the save each makes.
#include "SceneFixture.h"

namespace {

using scene_test::corridor;
using scene_test::SceneFixture;
using scene_test::SceneRun;

// Each test hands a whole script to the fixture's scene(), which runs a new simulator on the
// test's save folder, then checks the JSON it printed and, where saving matters, the entry read
// back from disk. That JSON is parsed only when the run ends with status 0, so the status is
// asserted before the fields are read.
class RestartTest : public SceneFixture {};

TEST_F(RestartTest, AFallOpensTheGameOverPanelOneSecondLater) {
  // L walks Zada off the board at her first step.
  SceneRun r = scene(2, "L wait:0.9");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(r.json["isGameOver"]);
  EXPECT_FALSE(r.has_panel("gameOver")) << "not yet";
  EXPECT_FALSE(r.has_panel("top"));
  EXPECT_FALSE(r.has_panel("bottom"));
  // The second run plays the fall again from the start instead of continuing the first. Waits of
  // 0.9 s and 1.2 s bracket the one-second delay, so a panel that comes too early or too late
  // fails.
  r = scene(2, "L wait:1.2");
  EXPECT_TRUE(r.has_panel("gameOver"));
  EXPECT_FALSE(r.has_panel("ad")) << "no rewarded video is ever ready yet";
  EXPECT_FALSE(r.json["isPaused"]) << "a lost level is not a paused one";
}

TEST_F(RestartTest, TheGameOverHintButtonFollowsTheHintStock) {
  struct Case {
    int hints;
    bool accepted;
  };
  // With no hints the click is refused: the stock stays 0 and the fatal step still counts as 1
  // move. With two, one is spent, leaving 1, and the moves return to 0.
  for (const Case& c : {Case{0, false}, Case{2, true}}) {
    SCOPED_TRACE(c.hints);
    const SceneRun r = scene(2, "L wait:1.2 click:goHint", {"--hints", std::to_string(c.hints)});
    ASSERT_EQ(r.status, 0) << r.err;
    // Tokens count from zero and waits count too: L is 0, wait:1.2 is 1 and the hint click is 2.
    EXPECT_EQ(r.accepted(2), c.accepted);
    EXPECT_EQ(r.label("goAvailableHints"), std::to_string(c.accepted ? c.hints - 1 : c.hints));
    EXPECT_EQ(r.json["availableHints"], c.accepted ? c.hints - 1 : c.hints);
    EXPECT_EQ(r.json["isGameOver"], !c.accepted) << "a hint brings the fallen character back";
    EXPECT_EQ(r.json["moves"], c.accepted ? 0 : 1);
    EXPECT_EQ(r.has_panel("top"), c.accepted) << "and the bars with it";
  }
}

TEST_F(RestartTest, TheReplayButtonReloadsTheLevel) {
  // The replay button belongs to the game-over panel, so the script must fall and wait out the
  // second before clicking it.
  const SceneRun r = scene(2, "L wait:1.2 click:goRestart");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.json["scene"], "Level3");
  EXPECT_FALSE(r.json["isGameOver"]);
  EXPECT_EQ(r.json["moves"], 0);
  EXPECT_TRUE(r.has_panel("top"));
  EXPECT_FALSE(r.has_panel("gameOver"));
}

TEST_F(RestartTest, EveryThirdRestartInPlaceOffersAHintUntilTheOfferIsClosed) {
  struct Case {
    const char* moves;
    bool offered;
  };
  // The short rows show that the count really starts again: two restarts, a reload and two more
  // make four in all, yet bring no offer, while a third after the reload does. The same holds
  // after closing: three, a close and two more bring none.
  const Case cases[] = {
      {"R click:restart click:restart", false},
      {"R click:restart click:restart click:restart", true},
      {"R click:restart click:restart click:restart click:restart", true},
      // Closing the offer starts the count again.
      {"R click:restart click:restart click:restart click:hintClose click:restart click:restart", false},
      {"R click:restart click:restart click:restart click:hintClose click:restart click:restart click:restart", true},
      // A reload starts the count again too.
      {"R click:restart click:restart L wait:1.2 click:goRestart R click:restart click:restart", false},
      {"R click:restart click:restart L wait:1.2 click:goRestart R click:restart click:restart click:restart", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.moves);
    const SceneRun r = scene(2, c.moves);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.has_panel("hint"), c.offered);
    EXPECT_EQ(r.json["isPaused"], c.offered) << "the offer stops the game";
    EXPECT_EQ(r.json["timeScale"], c.offered ? 0.0 : 1.0);
    EXPECT_EQ(r.json["moves"], 0) << "each restart puts the board back";
  }
}

TEST_F(RestartTest, ARestartInPlaceSavesBeforeTheBoardIsReset) {
  const SceneRun r = scene(2, "R click:restart");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.json["moves"], 0);
  // The printed JSON shows the board after the restart and the entry on disk shows it before, so 0
  // moves in one and 1 in the other prove the order.
  const auto entry = saved();
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->moves, 1) << "saved with the move still on the board";
  EXPECT_FALSE(entry->isHintMode);
  EXPECT_EQ(entry->currentHintID, 0);
  EXPECT_EQ(r.count_sound("Click"), 2) << "the restart's click and the resume's";
}

TEST_F(RestartTest, ResettingProgressKeepsOnlyLevelOneAndTheStockAndMedals) {
  game::GameAA earlier;
  earlier.availableHints = 5;
  earlier.totalMedals = 2;
  earlier.sfxOnOff = false;
  // Two finished levels with stars give the reset something to remove: one record must go and the
  // other must lose its stars.
  earlier.levelProps = {{0, 3, 11, 0, 0.0f, 0.0f, true, true}, {1, 2, 14, 0, 0.0f, 0.0f, true, true}};
  save(earlier);
  const SceneRun r = scene(1, "click:pause click:reset click:resetProgress");
  ASSERT_EQ(r.status, 0) << r.err;
  // Scene and level part ways here: the scene stays "Level2" while the current level falls to id
  // 0, which the label shows as "Level 1".
  EXPECT_EQ(r.json["scene"], "Level2") << "the scene that was active is loaded again";
  EXPECT_EQ(r.json["currentLevelID"], 0);
  // The size is asserted, not just expected, because the lines below index the first record.
  ASSERT_EQ(r.json["levelProps"].size(), 1u);
  EXPECT_EQ(r.json["levelProps"][0]["id"], 0);
  EXPECT_TRUE(r.json["levelProps"][0]["levelUnlock"]);
  EXPECT_EQ(r.json["levelProps"][0]["stars"], 0);
  EXPECT_EQ(r.json["availableHints"], 5);
  EXPECT_EQ(r.json["totalMedals"], 2);
  EXPECT_EQ(r.label("levelName"), "Level 1") << "that scene builds level 0";
  EXPECT_FALSE(r.json["isPaused"]);
  EXPECT_EQ(r.json["timeScale"], 1.0);
  const auto entry = saved();
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->levelProps.size(), 1u);
  EXPECT_FALSE(entry->sfxOnOff) << "the settings stay as they were";
}

TEST_F(RestartTest, CancellingTheResetChangesNothing) {
  const SceneRun r = scene(1, "click:pause click:reset click:closeReset");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.json["currentLevelID"], 1);
  // Starting at level 1 gives records for ids 0 and 1; a reset that went through would leave one.
  EXPECT_EQ(r.json["levelProps"].size(), 2u);
  EXPECT_FALSE(r.json["isPaused"]) << "closing a menu returns to play";
  EXPECT_TRUE(r.has_panel("top"));
}

}  // namespace
