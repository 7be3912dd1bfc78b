// Taking hints in a level scene: spending from the stock, the board put back only when moves were
// made, the hint on the game-over screen (also while its panel slides in), the offer after in-place restarts, the
// second kind of hint and the standalone video offer, whose closing lets game time run again.
#include "../gamescene/LevelSceneFixture.h"

#include "game/level/HintHereManager.h"
#include "platform/ui/Button.h"

namespace {

using game::MoveDir;

class HintTest : public scene_test::LevelSceneFixture {
 protected:
  // Level 3 of the catalogue (not one of the two that start in hint mode), on the small level,
  // named as a level without a tutorial line (which would hold the banner strip).
  void open_level(int hints = 3) {
    std::vector<game::Level> levels(3, scene_test::small_level());
    for (int i = 0; i < 3; ++i) levels[static_cast<std::size_t>(i)].name = "Level1-" + std::to_string(i + 10);
    open(std::move(levels), 2, [hints](game::GameAA& aa) { aa.availableHints = hints; });
  }
  platform::GameObject& movable_tile() { return *controller().tileManager->tilesToHint.front().tile.get(); }
  bool interactable(const game::ButtonRef& b) { return b && b->interactable(); }
  // Restarts in place through the restart button and lets the bars come back.
  void restart() {
    ASSERT_TRUE(click("RestartButton"));
    wait(0.7);
  }
};

TEST_F(HintTest, AHintSpendsOneStartsHintModeAndShowsTheHandWithoutTouchingAnUnplayedBoard) {
  open_level();
  platform::GameObject& tile = movable_tile();
  const platform::Vec3 start = tile.position();
  tile.set_position(start + platform::Vec3(0.0f, 0.0f, 0.25f));  // stands out if the board is put back
  ASSERT_TRUE(click("HintButton"));
  EXPECT_EQ(state().availableHints, 2);
  EXPECT_TRUE(state().isHintMode);
  EXPECT_EQ(state().currentHintID, 0);
  EXPECT_TRUE(hand().IsShown());
  EXPECT_EQ(hand().Direction(), MoveDir::Right);
  EXPECT_EQ(scene_test::count_of(sounds(), "Hint"), 1u);
  EXPECT_NEAR(tile.position().z, start.z + 0.25f, 1e-5f) << "no moves made: the board is not reset";
  EXPECT_FALSE(interactable(controller().buttons.hint)) << "the heads-up hint button is off in hint mode";
  EXPECT_FALSE(interactable(controller().buttons.undo));
  controller().Hint();
  EXPECT_EQ(state().availableHints, 2) << "already in hint mode: nothing";
}

TEST_F(HintTest, WithMovesMadeTheHintPutsTheBoardBackBeforeTheHandPoints) {
  open_level();
  const platform::Vec3 zadaStart = game::TileManager::ZadaController()->object().position();
  ASSERT_TRUE(swipe(MoveDir::Right));
  ASSERT_TRUE(swipe(MoveDir::Right));
  ASSERT_EQ(state().moves, 2);
  ASSERT_TRUE(click("HintButton"));
  EXPECT_EQ(state().moves, 0);
  EXPECT_NEAR(glm::distance(game::TileManager::ZadaController()->object().position(), zadaStart), 0.0f, 1e-4f);
  EXPECT_EQ(hand().Direction(), MoveDir::Right);
  EXPECT_FALSE(swipe(MoveDir::Down)) << "only the hinted direction is taken";
  EXPECT_TRUE(swipe(MoveDir::Right));
  EXPECT_EQ(state().currentHintID, 1);
}

TEST_F(HintTest, WithAnEmptyStockNothingIsSpentAndThePanelHintButtonsAreOff) {
  open_level(0);
  ASSERT_TRUE(click("HintButton"));
  EXPECT_FALSE(state().isHintMode);
  EXPECT_EQ(state().availableHints, 0);
  EXPECT_FALSE(interactable(controller().buttons.hint2));
  EXPECT_FALSE(interactable(controller().buttons.goHint));
  controller().Hint2();
  EXPECT_FALSE(state().isHintMode);
}

TEST_F(HintTest, ASwipeTheHintRefusesMakesTheHandBeatAndMovesNothing) {
  open_level();
  ASSERT_TRUE(click("HintButton"));
  wait(0.5);
  ASSERT_TRUE(hand().IsShown());
  platform::GameObject& pointer = *hand().hand.get();
  EXPECT_FALSE(swipe(MoveDir::Left)) << "the hint's step is Right";
  wait(0.1);
  EXPECT_GT(pointer.local_scale().x, 1.05f) << "the hand beats";
  wait(1.0);
  EXPECT_NEAR(pointer.local_scale().x, 1.0f, 1e-4f) << "and comes back to its size";
  EXPECT_EQ(state().moves, 0);
  EXPECT_TRUE(swipe(MoveDir::Right));
}

TEST_F(HintTest, AHintOnTheGameOverScreenBringsTheFallenCharacterBackAndReplaysFromTheStart) {
  open_level();
  swipe(MoveDir::Up);  // Zada steps off the board
  ASSERT_TRUE(run_until([this] { return shown(controller().panels.gameOver); }, 5.0));
  ASSERT_TRUE(click("GoHintButton"));
  EXPECT_FALSE(state().isGameOver);
  EXPECT_FALSE(controller().isGameOverPanelShowed);
  EXPECT_TRUE(state().isHintMode);
  EXPECT_EQ(state().moves, 0);
  wait(2.0);
  EXPECT_FALSE(game::TileManager::ZadaController()->isFalling);
  EXPECT_TRUE(shown(controller().panels.top)) << "the menu came back";
  EXPECT_TRUE(swipe(MoveDir::Right));
}

// The hint taken while the game-over panel is still sliding in: the panel, sent away in the middle
// of its slide, crosses the screen's edge on its way out, and it must not come back into the panel
// stack as a panel someone else showed, whose shade would take every swipe from then on.
TEST_F(HintTest, AHintTakenWhileTheGameOverPanelSlidesInLeavesTheBoardSwipeable) {
  for (const int frames : {0, 6, 12, 18, 24}) {
    SCOPED_TRACE("hint taken " + std::to_string(frames) + " frames into the slide");
    open_level();
    swipe(MoveDir::Up);  // Zada steps off the board
    ASSERT_TRUE(run_until([this] { return shown(controller().panels.gameOver); }, 5.0));
    host.run_frames(frames);
    ASSERT_TRUE(click("GoHintButton"));
    EXPECT_TRUE(state().isHintMode);
    wait(3.0);
    EXPECT_TRUE(swipe(MoveDir::Right)) << "the hinted step is taken";
    EXPECT_EQ(state().moves, 1);
  }
}

// The undo's way back only shows: the state is the one before the move from the undo's own frame,
// so a hint from here asked then is answered for it.
TEST_F(HintTest, AHintFromHereIsAnsweredWhileAnUndoneMoveGoesBack) {
  open_level();
  ASSERT_TRUE(swipe(MoveDir::Right));
  ASSERT_TRUE(controller().tileManager->Undo());
  ASSERT_FALSE(board_settled()) << "on its way back";
  game::HintHereManager* here = game::HintHereManager::Find(world());
  ASSERT_NE(here, nullptr);
  EXPECT_EQ(here->Ask(), game::HintHereManager::AskResult::Shown);
  EXPECT_EQ(state().moves, 0);
}

TEST_F(HintTest, TheOfferComesAtTheThirdInPlaceRestartAndAgainThreeRestartsAfterClosing) {
  open_level();
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    restart();
    restart();
    wait(0.4);  // the banner comes 1 s after a restart
    EXPECT_FALSE(shown(controller().panels.hint));
    EXPECT_TRUE(shown(controller().panels.stageLevel)) << "restarts 1 and 2 show the stage banner";
    restart();
    EXPECT_EQ(controller().gameRestarts, 3);
    EXPECT_TRUE(shown(controller().panels.hint));
    EXPECT_TRUE(state().isPaused);
    EXPECT_FLOAT_EQ(time_scale(), 0.0f);
    ASSERT_TRUE(click("HintCloseButton"));
    EXPECT_EQ(controller().gameRestarts, 0);
    EXPECT_FALSE(state().isPaused);
    EXPECT_FLOAT_EQ(time_scale(), 1.0f);
    wait(0.6);
    EXPECT_FALSE(shown(controller().panels.hint));
  }
}

TEST_F(HintTest, TakingTheHintFromTheOfferLetsPlayGoOnAndKeepsTheRestartCount) {
  open_level();
  for (int i = 0; i < 3; ++i) restart();
  ASSERT_TRUE(shown(controller().panels.hint));
  ASSERT_TRUE(click("Hint2Button"));
  EXPECT_TRUE(state().isHintMode);
  EXPECT_EQ(state().availableHints, 2);
  EXPECT_FLOAT_EQ(time_scale(), 1.0f);
  EXPECT_FALSE(state().isPaused);
  EXPECT_EQ(controller().gameRestarts, 3);
  wait(0.6);
  EXPECT_FALSE(shown(controller().panels.hint));
  EXPECT_TRUE(shown(controller().panels.top));
  restart();
  EXPECT_TRUE(shown(controller().panels.hint)) << "the count was not reset: the next restart offers again";
}

TEST_F(HintTest, TheSecondKindOfHintSpendsAndStartsHintModeWithoutResetOrHand) {
  open_level();
  ASSERT_TRUE(swipe(MoveDir::Right));
  controller().Hint2();
  EXPECT_EQ(state().availableHints, 2);
  EXPECT_TRUE(state().isHintMode);
  EXPECT_EQ(state().currentHintID, 0);
  EXPECT_EQ(state().moves, 1) << "the board stays as it is";
  EXPECT_FALSE(hand().IsShown()) << "the hand is not moved (the per-frame rule shows it after its delay)";
  wait(0.3);
  EXPECT_TRUE(shown(controller().panels.top));
}

TEST_F(HintTest, ClosingTheStandaloneVideoOfferLetsGameTimeRunAgain) {
  open_level();
  controller().ShowAdPanel();
  EXPECT_FALSE(state().isPaused) << "no video available: nothing";
  game::AdsManager::isAdAvailable = true;
  controller().ShowAdPanel();
  EXPECT_TRUE(state().isPaused);
  EXPECT_FLOAT_EQ(time_scale(), 0.0f);
  EXPECT_TRUE(shown(controller().panels.ad));
  EXPECT_TRUE(shown(controller().buttons.adClose.object()));
  EXPECT_FALSE(shown(controller().panels.top));
  wait(0.6);
  ASSERT_TRUE(click("AdCloseButton"));
  EXPECT_FLOAT_EQ(time_scale(), 1.0f);
  wait(0.6);
  EXPECT_FALSE(state().isPaused);
  EXPECT_FALSE(shown(controller().panels.ad));
  EXPECT_TRUE(shown(controller().panels.top));
  EXPECT_TRUE(swipe(MoveDir::Right)) << "the level is not frozen";
}

}  // namespace
