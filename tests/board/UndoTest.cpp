// Undo through the board: whole moves taken back (every pushed tile, every switch flip, both
// characters, what each rested on), lifts put back without riders, and undo refused while the
// board moves, after a fall and with no move to take back; the quick way back, which a swipe or
// another undo finishes first, and none with reduced motion.
#include "game/state/DirectionTable.h"
#include "platform/host/Engine.h"
#include "platform/tween/TweenSystem.h"
#include "tests/board/SessionFixture.h"

#include <cmath>

using board_test::near;
using game::MoveDir;
using platform::Vec3;

namespace {

class Undo : public board_test::SessionFixture {};

constexpr float kRight = game::kSwipeAngle.right;
// The undo's way back, in frames at 60 a second.
const int kWayBackFrames = static_cast<int>(std::lround(game::TileManager::kUndoSeconds * 60.0f));

TEST_F(Undo, TakesBackMovesOneAtATimeWithTheTilesTheyPushed) {
  open("undo_push.json");
  session->swipe(MoveDir::Right);
  session->swipe(MoveDir::Right);  // pushes the raised tile (record 3) on to x 3
  session->swipe(MoveDir::Left);
  EXPECT_TRUE(near(tile(3), Vec3(3, 0.5f, 0)));

  EXPECT_TRUE(session->undo());  // the third move: characters only
  EXPECT_EQ(session->moves(), 2);
  EXPECT_TRUE(near(session->zada_position(), Vec3(2, 0.1f, 0)));
  EXPECT_TRUE(near(session->revu_position(), Vec3(2, 0.1f, 4)));
  EXPECT_TRUE(near(tile(3), Vec3(3, 0.5f, 0)));

  EXPECT_TRUE(session->undo());  // the second: the tile returns with them
  EXPECT_EQ(session->moves(), 1);
  EXPECT_TRUE(near(session->zada_position(), Vec3(1, 0.1f, 0)));
  EXPECT_TRUE(near(session->revu_position(), Vec3(1, 0.1f, 4)));
  EXPECT_TRUE(near(tile(3), Vec3(2, 0.5f, 0)));
  EXPECT_EQ(undo_depth(), 1u);  // the first move is left to take back
  EXPECT_EQ(board_test::count_of(session->sounds(), "Undo"), 2u);

  EXPECT_TRUE(session->swipe(MoveDir::Right));  // and the tile can be pushed again
  EXPECT_TRUE(near(tile(3), Vec3(3, 0.5f, 0)));
}

TEST_F(Undo, PutsBackEveryTileTheMovePushed) {
  open("undo_two_pushes.json");  // both characters push a tile in the same move
  session->swipe(MoveDir::Right);
  EXPECT_TRUE(near(tile(2), Vec3(2, 0.5f, 0)));
  EXPECT_TRUE(near(tile(6), Vec3(2, 0.5f, 4)));
  session->undo();
  EXPECT_TRUE(near(tile(2), Vec3(1, 0.5f, 0)));
  EXPECT_TRUE(near(tile(6), Vec3(1, 0.5f, 4)));
  EXPECT_EQ(undo_depth(), 0u);
}

// A conveyor ride started by the swipe pushes the same tile twice: the move is one state on the
// undo stack, so undo takes the whole ride back and leaves nothing for a later move.
TEST_F(Undo, TakesBackPushesMadeDuringAConveyorRide) {
  open("undo_conveyor_push.json");
  session->swipe(MoveDir::Right);
  EXPECT_TRUE(near(session->zada_position(), Vec3(3, 0.1f, 0)));
  EXPECT_TRUE(near(tile(3), Vec3(4, 0.5f, 0)));
  ASSERT_EQ(undo_depth(), 1u);

  session->undo();
  EXPECT_TRUE(near(tile(3), Vec3(2, 0.5f, 0)));
  EXPECT_TRUE(near(session->zada_position(), Vec3(0, 0.1f, 0)));
  EXPECT_EQ(undo_depth(), 0u);

  session->swipe(MoveDir::Up);
  session->swipe(MoveDir::Down);
  session->undo();
  session->undo();
  EXPECT_EQ(session->moves(), 0);
  EXPECT_TRUE(near(tile(3), Vec3(2, 0.5f, 0)));
}

TEST_F(Undo, FlipsTheSwitchBackAndLowersTheLiftsWithoutRiders) {
  open("lift.json");
  session->swipe(MoveDir::Right);
  ASSERT_TRUE(near(session->zada_position(), Vec3(1, 0.6f, 0)));
  board().Undo();
  EXPECT_FALSE(state().liftOnOff);
  EXPECT_FALSE(board().isLifted);
  EXPECT_EQ(rules_state(), board().Play()->rules().start());
  // The positions come from the state before the move, at the end of the way back; the lift
  // carries nobody.
  session->run_frames(1);
  EXPECT_FALSE(session->tweens().is_tweening(zada().object()));
  session->run_frames(kWayBackFrames);
  EXPECT_TRUE(near(session->zada_position(), Vec3(0, 0.1f, 0)));
  EXPECT_TRUE(near(session->revu_position(), Vec3(0, 0.1f, 4)));
  session->run_frames(15);  // the lifts go down in 0.25 s
  EXPECT_TRUE(near(tile(1), Vec3(1, 0, 0)));
  EXPECT_TRUE(near(session->zada_position(), Vec3(0, 0.1f, 0)));
  EXPECT_EQ(session->moves(), 0);
}

// Undo of a later move (the counter stays above 0, where lifts would carry their riders): Zada's
// position comes from its own record and no ride starts.
TEST_F(Undo, ALiftPutBackCarriesNobodyInALaterMove) {
  open("lift_ride.json");
  session->swipe(MoveDir::Right);
  session->swipe(MoveDir::Right);  // Zada onto the lift, Revu onto the switch
  ASSERT_TRUE(near(session->zada_position(), Vec3(2, 0.6f, 0)));
  board().Undo();
  EXPECT_EQ(session->moves(), 1);
  session->run_frames(1);
  EXPECT_FALSE(session->tweens().is_tweening(zada().object()));
  session->run_frames(kWayBackFrames);
  EXPECT_TRUE(near(session->zada_position(), Vec3(1, 0.1f, 0)));
  session->run_until_settled();
  EXPECT_TRUE(near(session->zada_position(), Vec3(1, 0.1f, 0)));
  EXPECT_TRUE(near(tile(2), Vec3(2, 0, 0)));
}

// The state is back at once; the characters and the tiles the move pushed go back to it on a
// quick way of their own, which holds neither the next swipe nor the next undo: each finishes it
// first and starts from where it ends.
TEST_F(Undo, GoesBackQuicklyAndASwipeOrUndoFinishesTheWayFirst) {
  open("undo_push.json");
  session->swipe(MoveDir::Right);
  session->swipe(MoveDir::Right);  // pushes the raised tile (record 3) on to x 3
  board().Undo();
  EXPECT_EQ(session->moves(), 1);
  session->run_frames(kWayBackFrames / 2);
  const Vec3 zadaHalfway = session->zada_position();
  EXPECT_GT(zadaHalfway.x, 1.05f);
  EXPECT_LT(zadaHalfway.x, 1.95f);
  EXPECT_GT(tile(3).x, 2.05f);
  EXPECT_LT(tile(3).x, 2.95f);
  EXPECT_FALSE(board().IsSettled());
  session->run_frames(kWayBackFrames / 2 + 1);
  EXPECT_TRUE(near(session->zada_position(), Vec3(1, 0.1f, 0)));
  EXPECT_TRUE(near(tile(3), Vec3(2, 0.5f, 0)));
  EXPECT_TRUE(board().IsSettled());

  // A swipe in the middle of the way back is taken from the restored place.
  session->swipe(MoveDir::Right);
  board().Undo();
  session->run_frames(2);
  press_and_drag(kRight);
  lift();
  EXPECT_EQ(session->moves(), 2);
  session->run_until_settled();
  EXPECT_TRUE(near(session->zada_position(), Vec3(2, 0.1f, 0)));
  EXPECT_TRUE(near(tile(3), Vec3(3, 0.5f, 0)));

  // So is an undo: two at once take back two moves.
  board().Undo();
  board().Undo();
  EXPECT_EQ(session->moves(), 0);
  session->run_until_settled();
  EXPECT_TRUE(near(session->zada_position(), Vec3(0, 0.1f, 0)));
  EXPECT_TRUE(near(session->revu_position(), Vec3(0, 0.1f, 4)));
  EXPECT_TRUE(near(tile(3), Vec3(2, 0.5f, 0)));
}

// With reduced motion nothing travels back: every place is restored in the undo's own frame.
TEST_F(Undo, WithReducedMotionPutsEverythingBackAtOnce) {
  open("undo_push.json");
  session->engine().ui().set_reduced_motion(true);
  session->swipe(MoveDir::Right);
  session->swipe(MoveDir::Right);
  board().Undo();
  EXPECT_TRUE(near(session->zada_position(), Vec3(1, 0.1f, 0)));
  EXPECT_TRUE(near(session->revu_position(), Vec3(1, 0.1f, 4)));
  EXPECT_TRUE(near(tile(3), Vec3(2, 0.5f, 0)));
  EXPECT_TRUE(board().IsSettled());
}

TEST_F(Undo, IsRefusedWithNoMoveToTakeBack) {
  open("walk.json");
  EXPECT_FALSE(session->undo());
  EXPECT_EQ(session->moves(), 0);
  EXPECT_EQ(board_test::count_of(session->sounds(), "Undo"), 0u);
  session->swipe(MoveDir::Right);
  session->reset();
  // The restart is taken back first (the move comes back), then the move; then nothing is left.
  EXPECT_TRUE(session->undo());
  EXPECT_EQ(session->moves(), 1);
  EXPECT_TRUE(session->undo());
  EXPECT_EQ(session->moves(), 0);
  EXPECT_FALSE(session->undo());
  EXPECT_EQ(session->moves(), 0);
}

TEST_F(Undo, IsRefusedWhileTheBoardMoves) {
  struct Case {
    const char* level;
    int frames;  // after the swipe's first movement
    const char* what;
  };
  const Case cases[] = {
      {"push_ground.json", 5, "a character steps and a tile slides"},
      {"lift.json", 31, "the lifts rise and carry Zada"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    open(c.level);
    press_and_drag(kRight);
    session->run_frames(c.frames);
    EXPECT_FALSE(board().CanUndo());
    board().Undo();
    EXPECT_EQ(session->moves(), 1);
    EXPECT_EQ(board_test::count_of(session->sounds(), "Undo"), 0u);
    session->run_until_settled();
    lift();
    EXPECT_TRUE(board().CanUndo());
  }
}

TEST_F(Undo, IsRefusedOnceACharacterHasFallen) {
  open("fall.json");
  session->swipe(MoveDir::Right);
  ASSERT_TRUE(state().isGameOver);
  EXPECT_FALSE(session->undo());
  session->wait(3.0);  // the fall is over; the game stays lost
  EXPECT_FALSE(session->undo());
  EXPECT_EQ(session->moves(), 1);
}

TEST_F(Undo, ARestartLeavesNoCharacterOnAMeetingTile) {
  open("meet_undo_off.json");
  session->swipe(MoveDir::Right);
  session->swipe(MoveDir::Right);
  ASSERT_TRUE(zada().onWinPos);
  session->reset();
  EXPECT_FALSE(zada().onWinPos);
  EXPECT_FALSE(revu().onWinPos);
}

}  // namespace
