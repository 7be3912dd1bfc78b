// Lifts and the lift switch through the touch path: the watch that applies a flip one frame after
// the step, the riders, what undo keeps, the switch button and the lifts' display.
#include "game/state/DirectionTable.h"
#include "platform/audio/RecordingBackend.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/TweenSystem.h"
#include "tests/board/SessionFixture.h"

using board_test::near;
using platform::Vec3;

namespace {

class Lifts : public board_test::SessionFixture {};

constexpr float kRight = game::kSwipeAngle.right;

std::string texture_of(const platform::GameObject& object) {
  return object.get_component<platform::MeshRenderer>()->drawn_material(0)->texture;
}

// lift.json: Zada steps onto the lift (record 1) while Revu steps onto the switch (record 5).
TEST_F(Lifts, TheWatchRaisesTheLiftsAFrameAfterTheStepAndCarriesTheCharacterOnThem) {
  open("lift.json");
  press_and_drag(kRight);
  session->run_frames(30);  // the step ends: Revu's landing flips the switch
  EXPECT_TRUE(state().liftOnOff);
  EXPECT_FALSE(board().isLifted);  // the watch has not moved the lifts yet
  EXPECT_FALSE(board().IsSettled());
  session->run_frames(1);  // the watch starts the lifts
  EXPECT_TRUE(board().isLifted);
  // Undo keeps the state the move started from: the switch off.
  ASSERT_EQ(undo_depth(), 1u);
  EXPECT_FALSE(board().Play()->undo_stack()[0].before.liftOnOff);
  session->run_frames(15);  // lifts take 0.25 s
  EXPECT_TRUE(near(tile(1), Vec3(1, 0.5f, 0)));
  EXPECT_LT(session->zada_position().y, 0.6f);  // the ride takes 0.5 s
  session->run_frames(15);
  EXPECT_TRUE(near(session->zada_position(), Vec3(1, 0.6f, 0)));
  EXPECT_TRUE(near(session->revu_position(), Vec3(1, 0.1f, 4)));  // on the switch, not on a lift
  lift();
}

TEST_F(Lifts, ASecondFlipComesOnlyByLeavingTheSwitchAndComingBack) {
  open("lift_switch.json");
  session->swipe(game::MoveDir::Right);  // onto the switch
  EXPECT_TRUE(state().liftOnOff);
  EXPECT_TRUE(near(tile(5), Vec3(5, 0.5f, 5)));
  EXPECT_TRUE(near(tile(6), Vec3(6, 0, 5)));  // a still lift never moves
  session->swipe(game::MoveDir::Right);       // blocked on the switch: the tile below is the same
  EXPECT_TRUE(near(session->zada_position(), Vec3(1, 0.1f, 0)));
  EXPECT_TRUE(state().liftOnOff);
  session->swipe(game::MoveDir::Up);    // off the switch
  session->swipe(game::MoveDir::Down);  // and back on
  EXPECT_FALSE(state().liftOnOff);
  EXPECT_TRUE(near(tile(5), Vec3(5, 0, 5)));
  ASSERT_EQ(undo_depth(), 4u);
  EXPECT_TRUE(board().Play()->undo_stack()[3].before.liftOnOff);  // the last move started with the switch on
}

// Two flips in one swipe, half a second apart (Revu onto one switch, Zada carried onto another a
// conveyor step later): the lifts rise, then go down again, and end on the ground floor. Lifts head
// for one of their two heights, so they never end between floors.
TEST_F(Lifts, FlipsInOneSwipeStillEndOnAFloor) {
  open("lift_twice.json");
  press_and_drag(kRight);
  session->run_frames(40);  // Revu's flip at the end of the first step lifts it
  EXPECT_TRUE(board().isLifted);
  EXPECT_GT(tile(3).y, 0.0f);
  session->run_until_settled();
  lift();
  EXPECT_FALSE(state().liftOnOff);
  EXPECT_FALSE(board().isLifted);
  EXPECT_TRUE(near(tile(3), Vec3(3, 0, 2)));
}

TEST_F(Lifts, TheSwitchButtonStaysDownWhileABodyStandsOnIt) {
  open("lift.json");
  platform::GameObject& switchTile = tile_object(5);
  platform::GameObject& button = *switchTile.find_descendant("Boton");
  platform::GameObject& liftTile = tile_object(1);
  EXPECT_NEAR(button.position().y, 0.1f, 1e-4f);
  EXPECT_EQ(texture_of(liftTile), "LiftOff");

  session->swipe(game::MoveDir::Right);  // Revu onto the switch
  session->wait(0.5);
  EXPECT_NEAR(button.position().y, 0.0f, 1e-4f);
  EXPECT_EQ(texture_of(button), "BotonOff");
  EXPECT_EQ(texture_of(liftTile), "LiftOn");
  auto lines = session->recording().lines();
  EXPECT_EQ(board_test::count_of(lines, "once LiftOnOff Tic"), 1u);
  EXPECT_EQ(board_test::count_of(lines, "once HorVertStillTile LiftUp"), 1u);

  session->swipe(game::MoveDir::Right);  // and off it
  session->wait(0.5);
  EXPECT_NEAR(button.position().y, 0.1f, 1e-4f);
  EXPECT_EQ(texture_of(button), "BotonOn");
  lines = session->recording().lines();
  EXPECT_EQ(board_test::count_of(lines, "once LiftOnOff Toc"), 1u);
  EXPECT_EQ(board_test::count_of(lines, "once LiftOnOff Tic"), 1u);  // staying made no sound
}

}  // namespace
