// The in-place restart: tiles, slots, lifts and both characters back as built, undo history gone,
// also when it comes in the middle of a step, a slide or a fall.
#include "game/board/TileMovement.h"
#include "game/state/DirectionTable.h"
#include "platform/tween/TweenSystem.h"
#include "tests/board/SessionFixture.h"

using board_test::near;
using game::MoveDir;
using platform::Vec3;

namespace {

class Reset : public board_test::SessionFixture {};

constexpr float kRight = game::kSwipeAngle.right;

TEST_F(Reset, PutsTheBoardBackAsBuilt) {
  open("lift.json");
  for (int i = 0; i < 3; ++i) session->swipe(MoveDir::Right);
  ASSERT_TRUE(near(session->zada_position(), Vec3(3, 0.1f, 0)));
  board().ResetTile();
  EXPECT_EQ(session->moves(), 0);
  EXPECT_TRUE(near(session->zada_position(), Vec3(0, 0.1f, 0)));
  EXPECT_TRUE(near(session->revu_position(), Vec3(0, 0.1f, 4)));
  EXPECT_FALSE(state().liftOnOff);
  EXPECT_FALSE(board().isLifted);
  EXPECT_TRUE(near(tile(1), Vec3(1, 0, 0)));  // at once, no lift move
  EXPECT_EQ(undo_depth(), 4u) << "the three moves and the restart, which undo takes back first";
  // The level's start exactly: nothing rested on yet.
  EXPECT_EQ(rules_state(), board().Play()->rules().start());
  for (game::PlayerController* c : {&zada(), &revu()}) EXPECT_TRUE(c->isReady);
  // The same moves play the same way again.
  for (int i = 0; i < 3; ++i) session->swipe(MoveDir::Right);
  EXPECT_TRUE(near(session->zada_position(), Vec3(3, 0.1f, 0)));
  EXPECT_TRUE(state().liftOnOff);
  EXPECT_EQ(undo_depth(), 7u);
}

TEST_F(Reset, BringsPushedTilesBackAndLetsThemBePushedAgain) {
  open("undo_push.json");
  session->swipe(MoveDir::Right);
  session->swipe(MoveDir::Right);
  ASSERT_TRUE(near(tile(3), Vec3(3, 0.5f, 0)));
  session->reset();
  EXPECT_TRUE(near(tile(3), Vec3(2, 0.5f, 0)));
  session->swipe(MoveDir::Right);
  session->swipe(MoveDir::Right);
  EXPECT_TRUE(near(tile(3), Vec3(3, 0.5f, 0)));
}

TEST_F(Reset, RaisesTheLiftsAgainOnALevelThatStartsRaised) {
  open("lift_on.json");
  session->swipe(MoveDir::Right);
  ASSERT_FALSE(state().liftOnOff);
  session->reset();
  EXPECT_TRUE(state().liftOnOff);
  EXPECT_TRUE(board().isLifted);
  EXPECT_TRUE(near(tile(2), Vec3(3, 0.5f, 3)));
  session->wait(0.5);
  EXPECT_TRUE(near(tile(2), Vec3(3, 0.5f, 3)));  // nothing moved them again
  EXPECT_EQ(rules_state(), board().Play()->rules().start());
}

TEST_F(Reset, InTheMiddleOfAPushLeavesNothingMoving) {
  open("push_ground.json");
  press_and_drag(kRight);
  session->run_frames(5);
  board().ResetTile();
  lift();
  session->run_until_settled();
  EXPECT_TRUE(near(session->zada_position(), Vec3(0, 0.1f, 0)));
  EXPECT_TRUE(near(tile(2), Vec3(1, 0.5f, 0)));
  EXPECT_FALSE(tile_object(2).get_component<game::TileMovement>()->once);
  EXPECT_FALSE(zada().isMoving);
  EXPECT_TRUE(session->swipe(MoveDir::Right));
  EXPECT_TRUE(near(tile(2), Vec3(2, 0.5f, 0)));
  EXPECT_TRUE(near(session->zada_position(), Vec3(1, 0.1f, 0)));
}

// A restart while the fall routine still runs (a hint taken on the game-over screen) ends it: the
// character stays ready on its start instead of sinking away again.
TEST_F(Reset, DuringAFallEndsTheFall) {
  open("fall.json");
  session->swipe(MoveDir::Right);
  ASSERT_TRUE(zada().isFalling);
  session->wait(0.5);
  board().ResetTile();
  state().isGameOver = false;  // as taking a hint does
  EXPECT_TRUE(near(session->zada_position(), Vec3(0, 0.1f, 0)));
  EXPECT_TRUE(zada().isReady);
  EXPECT_FALSE(zada().isFalling);
  session->wait(3.0);
  EXPECT_TRUE(near(session->zada_position(), Vec3(0, 0.1f, 0)));
  EXPECT_TRUE(session->swipe(MoveDir::Right));  // and it falls again, from the start
  EXPECT_TRUE(state().isGameOver);
  session->wait(3.0);
  EXPECT_LE(session->zada_position().y, game::PlayerController::kFallDepth);
}

TEST_F(Reset, AfterAFallAndAShoveOffTheEdgeLeavesTheCharacterAtItsStart) {
  // On the last swipe Zada walks off the board and Revu's conveyor ride then shoves the falling
  // Zada on: she must fall once, and the restart must end that fall.
  open("double_fall.json");
  for (MoveDir dir : {MoveDir::Left, MoveDir::Up, MoveDir::Left, MoveDir::Right}) session->swipe(dir);
  ASSERT_TRUE(zada().isFalling);
  const Vec3 start = zada().initPos;
  board().ResetTile();
  state().isGameOver = false;
  session->wait(3.0);
  EXPECT_TRUE(near(session->zada_position(), start));
  EXPECT_FALSE(zada().isFalling);
}

}  // namespace
