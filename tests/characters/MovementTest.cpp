// Character movement through the touch path: a step's timing and snap, conveyor rides of each
// family, blocked rides, stepping down and falling, meeting, and refused attempts.
#include "game/state/DirectionTable.h"
#include "platform/audio/RecordingBackend.h"
#include "platform/tween/TweenSystem.h"
#include "tests/board/SessionFixture.h"

using board_test::count_of;
using board_test::near;
using game::MoveDir;
using game::PlayerStateToAnimation;
using platform::Vec3;

namespace {

class Movement : public board_test::SessionFixture {};

constexpr float kRight = game::kSwipeAngle.right;

// Game time of the first play of `clip` on the sound manager's channels; negative when none.
double played_at(game::PlaySession& s, std::string_view clip) {
  for (const platform::AudioEvent& e : s.recording().events())
    if (e.kind == platform::AudioEventKind::Play && e.clip == clip) return e.game_time;
  return -1.0;
}

TEST_F(Movement, AStepTakesHalfASecondAndEndsSnappedOnTheTile) {
  open("walk.json");
  press_and_drag(kRight);  // the move is taken in this frame; the step tween starts in the next
  EXPECT_TRUE(zada().isMoving);
  EXPECT_EQ(state().moveDir, MoveDir::Right);
  session->run_frames(29);
  EXPECT_TRUE(zada().isMoving);
  EXPECT_LT(session->zada_position().x, 1.0f);
  session->run_frames(1);
  EXPECT_FALSE(zada().isMoving);
  EXPECT_EQ(session->zada_position(), Vec3(1.0f, 0.1f, 0.0f));  // snapped to tenths exactly
  EXPECT_EQ(state().moveDir, MoveDir::None);
  EXPECT_EQ(rules_state().at(game::rules::Who::Zada).rest, 1);  // she rests on record 1
  lift();
}

TEST_F(Movement, ConveyorsOfEveryFamilyCarryAndCheerAtTheEnd) {
  for (const char* level : {"conveyor_Banda.json", "conveyor_BandaDos.json", "conveyor_BandaEmpty.json"}) {
    SCOPED_TRACE(level);
    open(level);
    EXPECT_TRUE(session->swipe(MoveDir::Right));
    EXPECT_EQ(session->moves(), 1);
    EXPECT_TRUE(near(session->zada_position(), Vec3(2, 0.1f, 1)));  // right, then up
    EXPECT_TRUE(near(session->revu_position(), Vec3(1, 0.1f, 4)));
    const auto sounds = session->sounds();
    // One step voice for the swipe's step, none for the carried steps, one cheer at the end.
    EXPECT_EQ(count_of(sounds, "MoveDore1") + count_of(sounds, "MoveDore2") + count_of(sounds, "MoveDore3"), 1u);
    EXPECT_EQ(count_of(sounds, "CheerfulDore"), 1u);
    EXPECT_EQ(count_of(sounds, "CheerfulDare"), 0u);
    // Where the ride ends is what she last rested on.
    EXPECT_EQ(rules_state().at(game::rules::Who::Zada).rest, 3);
  }
}

TEST_F(Movement, ABlockedConveyorStepEndsTheRideAndCheersATenthLater) {
  open("conveyor_blocked.json");
  session->swipe(MoveDir::Right);
  EXPECT_TRUE(near(session->zada_position(), Vec3(1, 0.1f, 0)));
  const double bump = played_at(*session, "MoveDore4");
  const double cheer = played_at(*session, "CheerfulDore");
  ASSERT_GE(bump, 0.0);
  EXPECT_NEAR(cheer - bump, 0.1, 1e-6);
}

TEST_F(Movement, WalkingOffTheGroundFloorFalls) {
  open("fall.json");
  press_and_drag(kRight);
  session->run_frames(30);
  EXPECT_TRUE(state().isGameOver);  // at once, as the step ends
  EXPECT_TRUE(zada().isFalling);
  EXPECT_FALSE(zada().isReady);
  EXPECT_EQ(zada().playerStateToAnimation, PlayerStateToAnimation::Fall);
  EXPECT_EQ(count_of(session->sounds(), "FallingDore"), 1u);
  session->run_frames(59);  // the voice line, then a second's pause
  EXPECT_TRUE(near(session->zada_position(), Vec3(1, 0.1f, 0)));
  session->run_frames(2);
  EXPECT_LT(session->zada_position().y, 0.1f);
  session->wait(2.0);
  EXPECT_LE(session->zada_position().y, game::PlayerController::kFallDepth);
  lift();
  EXPECT_FALSE(session->swipe(MoveDir::Right));  // the game is over
}

TEST_F(Movement, SteppingOffTheSecondFloorStepsDownAndFallsWhenNothingIsBelow) {
  open("stepdown_fall.json");
  session->swipe(MoveDir::Right);  // onto the lift, which rises
  session->swipe(MoveDir::Right);  // across to the raised tile
  ASSERT_TRUE(near(session->zada_position(), Vec3(2, 0.6f, 0)));
  press_and_drag(kRight);
  session->run_frames(30);  // the step ends over an empty slot on the second floor
  EXPECT_TRUE(zada().isMoving);
  EXPECT_FALSE(state().isGameOver);
  session->run_frames(30);  // half a floor down in 0.5 s, and nothing below either
  EXPECT_TRUE(state().isGameOver);
  EXPECT_TRUE(near(session->zada_position(), Vec3(3, 0.1f, 0)));
  lift();
}

TEST_F(Movement, MeetingOnMeetingTilesWinsAndEndsWithTheWinFlag) {
  open("meet.json");
  session->swipe(MoveDir::Right);
  EXPECT_TRUE(state().theyMet);
  const double met = session->world().clock().game_time();
  EXPECT_TRUE(session->run_until([this] { return zada().isFinish && revu().isFinish; }, 0.1));
  session->wait(1.15);
  EXPECT_TRUE(near(zada().object().local_scale(), Vec3(0.5f, 1.5f, 0.5f)));
  EXPECT_FALSE(state().showWin);
  EXPECT_TRUE(session->run_until([this] { return state().showWin; }, 2.0));
  const double won = session->world().clock().game_time();
  EXPECT_NEAR(won - met, 2.1, 0.15);
  EXPECT_LE(std::min(session->zada_position().y, session->revu_position().y), game::PlayerController::kWinSinkDepth);
  const auto sounds = session->sounds();
  EXPECT_EQ(count_of(sounds, "VohoDore"), 1u);
  EXPECT_EQ(count_of(sounds, "VohoDare"), 1u);
  EXPECT_EQ(count_of(sounds, "FindExit"), 1u);
  EXPECT_FALSE(session->swipe(MoveDir::Left));  // swipes do nothing once they have met
}

// Zada's meeting tile is a conveyor: its ride goes on after the meeting, and the conveyor step
// that starts once they have met must not hold Zada in an unfinished attempt.
TEST_F(Movement, AConveyorStepAfterTheMeetingStillLetsTheWinShow) {
  open("meet_conveyor.json");
  session->swipe(MoveDir::Right);
  ASSERT_TRUE(state().theyMet);
  // Carried one tile on. The board settles once the meeting tiles' bounce is over, and by then
  // the win routine has sunk both characters: only the ground position is compared.
  const Vec3 at = session->zada_position();
  EXPECT_TRUE(near(Vec3(at.x, 0.0f, at.z), Vec3(2, 0, 0))) << at.x << ", " << at.z;
  EXPECT_FALSE(zada().isStaticMove);
  EXPECT_TRUE(session->run_until([this] { return zada().playerStateToAnimation == PlayerStateToAnimation::Win; }, 1.0));
  EXPECT_TRUE(session->run_until([this] { return state().showWin; }, 4.0));
}

TEST_F(Movement, NoAttemptWhilePausedOrInADialog) {
  for (bool game::GameAA::*flag : {&game::GameAA::isPaused, &game::GameAA::isDialogOn}) {
    open("walk.json");
    state().*flag = true;
    press_and_drag(kRight);
    EXPECT_FALSE(zada().isStaticMove);
    EXPECT_FALSE(zada().isMoving);
    EXPECT_FALSE(zada().is_invoking());  // no end of an attempt follows
    session->wait(1.0);
    lift();
    EXPECT_EQ(session->moves(), 0);
    EXPECT_TRUE(near(session->zada_position(), Vec3(0, 0.1f, 0)));
  }
}

TEST_F(Movement, InHintModeASwipeMovesTheHintCounterOnceAndAConveyorStepNot) {
  open("hint_conveyor.json");  // Revu, who holds the hint hand, rides a conveyor
  state().isHintMode = true;
  state().currentHintID = 0;
  EXPECT_TRUE(session->swipe(MoveDir::Right));
  EXPECT_TRUE(near(session->revu_position(), Vec3(2, 0.1f, 0)));
  EXPECT_EQ(state().currentHintID, 1);
  EXPECT_FALSE(session->swipe(MoveDir::Left));  // not the hinted direction
  EXPECT_EQ(state().currentHintID, 1);
}

}  // namespace
