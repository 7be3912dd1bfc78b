// Swipes through the touch path: the start-up delay, one move per touch, diagonal swipes only,
// moves counted and the state before each kept for undo, hint mode (and the characters' shake at
// a refused swipe), and swipes refused while the board moves.
#include "game/input/ScreenGesture.h"
#include "platform/host/Engine.h"
#include "platform/ui/Ui.h"
#include "tests/board/SessionFixture.h"

#include <algorithm>
#include <cmath>

using board_test::near;
using game::MoveDir;
using game::rules::Who;
using platform::Vec3;

namespace {

class Swipes : public board_test::SessionFixture {
 protected:
  // Where a character stood before counted move `move`, as the undo stack keeps it.
  Vec3 kept_position(std::size_t move, Who who) {
    return game::rules::character_position(*board().RulesBoard(), board().Play()->undo_stack().at(move).before, who);
  }
};

constexpr float kUp = 45.0f;
constexpr float kRight = 315.0f;

TEST_F(Swipes, EachDiagonalMovesBothCharactersOneSlot) {
  struct Row {
    float angle;
    Vec3 step;
  };
  const Row table[] = {
      {45.0f, Vec3(0, 0, 1)},
      {135.0f, Vec3(-1, 0, 0)},
      {225.0f, Vec3(0, 0, -1)},
      {315.0f, Vec3(1, 0, 0)},
  };
  for (const Row& row : table) {
    SCOPED_TRACE(row.angle);
    open("cross.json");
    press_and_drag(row.angle);
    session->run_until_settled();
    lift();
    EXPECT_EQ(session->moves(), 1);
    EXPECT_TRUE(near(session->zada_position(), Vec3(0, 0.1f, 0) + row.step));
    EXPECT_TRUE(near(session->revu_position(), Vec3(0, 0.1f, 4) + row.step));
    EXPECT_TRUE(near(kept_position(0, Who::Zada), Vec3(0, 0.1f, 0)));
    EXPECT_TRUE(near(kept_position(0, Who::Revu), Vec3(0, 0.1f, 4)));
  }
}

TEST_F(Swipes, StraightSwipesMoveNothingAndUseUpTheTouch) {
  for (const float angle : {0.0f, 90.0f, 180.0f, 270.0f}) {
    SCOPED_TRACE(angle);
    open("cross.json");
    press_and_drag(angle);
    EXPECT_TRUE(session->gesture()->isPressed);
    drag_more(kUp, 200.0f);  // the same touch turning diagonal later moves nothing either
    session->run_until_settled();
    EXPECT_EQ(session->moves(), 0);
    lift();
    press_and_drag(kUp);  // a new touch does
    session->run_until_settled();
    lift();
    EXPECT_EQ(session->moves(), 1);
  }
}

TEST_F(Swipes, NothingDuringTheStartUpDelayYetTheTouchStaysFresh) {
  session = std::make_unique<game::PlaySession>(board_test::load_level("cross.json"));
  ASSERT_TRUE(session->run_until(
      [this] { return session->zada() && zada().isReady && session->revu() && revu().isReady; }, 2.0));
  ASSERT_FALSE(session->gesture()->initMove);  // ready at about 1.3 s; swipes count from 2.2 s
  press_and_drag(kUp);
  EXPECT_EQ(session->moves(), 0);
  EXPECT_FALSE(session->gesture()->isPressed);
  ASSERT_TRUE(session->run_until([this] { return session->gesture()->initMove; }, 1.0));
  drag_more(kUp, 50.0f);  // a later update of the same touch decides
  EXPECT_EQ(session->moves(), 1);
  session->run_until_settled();
  lift();
  EXPECT_TRUE(near(session->zada_position(), Vec3(0, 0.1f, 1)));
}

// With the move buffer off, as the game was first made: the board refuses the swipe.
TEST_F(Swipes, ANewSwipeWhileACharacterStillStepsIsUsedUp) {
  open("cross.json");
  session->gesture()->bufferMoves = false;
  press_and_drag(kUp);
  lift();
  press_and_drag(kRight);  // the step of the first swipe is still under way
  EXPECT_TRUE(session->gesture()->isPressed);
  session->run_until_settled();
  drag_more(kRight, 100.0f);  // and the touch stays used up afterwards
  session->run_until_settled();
  lift();
  EXPECT_EQ(session->moves(), 1);
  EXPECT_TRUE(near(session->zada_position(), Vec3(0, 0.1f, 1)));
}

TEST_F(Swipes, WhenBothAreBlockedNothingIsCounted) {
  open("blocked.json");
  press_and_drag(kRight);
  EXPECT_EQ(state().moveDir, MoveDir::Right);
  session->run_frames(5);
  EXPECT_EQ(state().moveDir, MoveDir::Right);
  session->run_frames(1);  // the blocked attempts end 0.1 s later
  EXPECT_EQ(state().moveDir, MoveDir::None);
  lift();
  EXPECT_EQ(session->moves(), 0);
  EXPECT_EQ(undo_depth(), 0u);
}

TEST_F(Swipes, WhenOnlyOneStepsBothPositionsAreKeptUnderTheSameMove) {
  open("push_two.json");  // Zada is blocked by two tiles in a row, Revu steps
  EXPECT_TRUE(session->swipe(MoveDir::Right));
  EXPECT_EQ(session->moves(), 1);
  ASSERT_EQ(undo_depth(), 1u);
  EXPECT_TRUE(near(kept_position(0, Who::Zada), Vec3(0, 0.1f, 0)));
  EXPECT_TRUE(near(kept_position(0, Who::Revu), Vec3(0, 0.1f, 4)));
}

TEST_F(Swipes, InHintModeOnlyTheHintedDirectionMoves) {
  open("cross.json");  // hints: Up, Down
  state().isHintMode = true;
  state().currentHintID = 0;
  press_and_drag(kRight);
  EXPECT_EQ(state().moveDir, MoveDir::None);
  EXPECT_TRUE(session->gesture()->isPressed);
  lift();
  EXPECT_EQ(session->moves(), 0);
  EXPECT_TRUE(session->swipe(MoveDir::Up));
  EXPECT_TRUE(session->swipe(MoveDir::Down));
  EXPECT_EQ(state().currentHintID, 2);
  EXPECT_FALSE(session->swipe(MoveDir::Up));  // no hint step left
  EXPECT_EQ(session->moves(), 2);
}

// A swipe the hint refuses: both characters, standing still, shake their heads briefly and end
// facing exactly as before; the board does not wait for it (the hinted swipe is taken at once).
// With reduced motion, or while a step is under way, nobody turns.
TEST_F(Swipes, ASwipeRefusedInHintModeShakesTheStillCharactersBriefly) {
  for (const bool reduced : {false, true}) {
    SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
    open("cross.json");  // hints: Up, Down
    session->engine().ui().set_reduced_motion(reduced);
    state().isHintMode = true;
    state().currentHintID = 0;
    const float zadaYaw = platform::yaw_of(zada().object().rotation());
    const float revuYaw = platform::yaw_of(revu().object().rotation());
    press_and_drag(kRight);
    float widest = 0.0f;
    for (int frame = 0; frame < 30; ++frame) {
      widest = std::max({widest, std::abs(platform::yaw_of(zada().object().rotation()) - zadaYaw),
                         std::abs(platform::yaw_of(revu().object().rotation()) - revuYaw)});
      EXPECT_TRUE(board().IsSettled()) << "the shake holds nothing, not even a session's wait";
      session->run_frames(1);
    }
    lift();
    if (reduced) {
      EXPECT_LT(widest, 1e-3f);
    } else {
      EXPECT_GT(widest, 0.5f * game::TileManager::kShakeDegrees);
      EXPECT_LE(widest, game::TileManager::kShakeDegrees + 1e-3f);
    }
    EXPECT_NEAR(platform::yaw_of(zada().object().rotation()), zadaYaw, 1e-3f);
    EXPECT_NEAR(platform::yaw_of(revu().object().rotation()), revuYaw, 1e-3f);
    EXPECT_EQ(session->moves(), 0);

    press_and_drag(kRight);  // refused again, and at once the hinted swipe
    lift();
    press_and_drag(kUp);
    EXPECT_EQ(state().moveDir, MoveDir::Up);
    lift();
    EXPECT_EQ(session->moves(), 1);
    press_and_drag(kRight);  // refused during the step: nobody turns
    for (int frame = 0; frame < 10; ++frame) {
      EXPECT_NEAR(platform::yaw_of(zada().object().rotation()), zadaYaw, 1e-3f);
      session->run_frames(1);
    }
    lift();
    session->run_until_settled();
    EXPECT_NEAR(platform::yaw_of(zada().object().rotation()), zadaYaw, 1e-3f);
  }
}

TEST_F(Swipes, WhenBothRefuseTheDirectionHoldsUntilTheFingerLifts) {
  open("cross.json");
  state().isPaused = true;
  press_and_drag(kUp);
  session->wait(0.5);
  EXPECT_EQ(state().moveDir, MoveDir::Up);
  lift();
  EXPECT_EQ(state().moveDir, MoveDir::None);
  EXPECT_EQ(session->moves(), 0);
}

TEST_F(Swipes, NothingAfterTheMeetingOrAFall) {
  for (const char* level : {"meet.json", "fall.json"}) {
    SCOPED_TRACE(level);
    open(level);
    session->swipe(MoveDir::Right);
    const int moves = session->moves();
    EXPECT_FALSE(session->swipe(MoveDir::Left));
    EXPECT_EQ(session->moves(), moves);
  }
}

// A switch flip moves the lifts in the frame after the step that made it; a swipe arriving in that
// frame, before the lift watch, is refused: the board is not at rest until the lifts have moved.
// With the move buffer off: the board refuses the swipe (with it on, the swipe is kept and played
// once the lifts have moved, as any swipe made while the board moves).
TEST_F(Swipes, NoMoveWhileASwitchFlipWaitsForTheBoard) {
  open("lift.json");
  session->gesture()->bufferMoves = false;
  press_and_drag(kRight);
  session->run_frames(30);  // the steps end: Revu's landing flips the switch
  ASSERT_TRUE(state().liftOnOff);
  ASSERT_FALSE(board().isLifted);
  // A new touch, all of it in the next frame: it arrives before the watch moves the lifts.
  platform::Input& in = session->input();
  const platform::Vec2 centre(960.0f, 540.0f);
  in.touch_up(platform::kInjectedFinger, centre + platform::swipe_vector(kRight, 200.0f));
  in.touch_down(platform::kInjectedFinger, centre);
  in.touch_move(platform::kInjectedFinger, centre + platform::swipe_vector(kRight, 200.0f));
  session->run_frames(1);
  EXPECT_TRUE(board().isLifted);
  EXPECT_EQ(session->moves(), 1);
  EXPECT_EQ(undo_depth(), 1u);
  in.touch_up(platform::kInjectedFinger, centre + platform::swipe_vector(kRight, 200.0f));
  session->run_until_settled();
  EXPECT_TRUE(near(session->zada_position(), Vec3(1, 0.6f, 0)));  // carried up, not stepped on
}

}  // namespace
