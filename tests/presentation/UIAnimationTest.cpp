// Interface slides: InBack timings both ways, the real-time leg and the game-time settling leg
// while paused, where each kind of panel starts, fades and move sounds.
#include "game/startup/UIAnimation.h"
#include "platform/audio/AudioSource.h"
#include "platform/device/Log.h"
#include "platform/host/Engine.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/startup/UIAnimationFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using game::UIAnimation;
using platform::Vec2;

// Each test places panels with `panel`, starts a move and checks positions after a counted number
// of frames, at 60 frames a second. The panels of one test share a canvas, which is made on first
// use.
class UIAnimationTest : public game::test::UIAnimationFixture {
 protected:
  // A 400×200 panel under a canvas at anchored position `at`, with its animation set up and started.
  UIAnimation& panel(Vec2 at, Vec2 in, Vec2 out, game::MoveType type, game::MoveFrom from, float seconds = 1.0f) {
    if (!canvas) canvas = &make_canvas();
    UIAnimation& a = make_panel(*canvas, at, {400.0f, 200.0f}, {in, out, type, from, seconds});
    // This frame is spent before any move begins, so the frame counts in the tests run from the
    // call to MoveIn or MoveOut.
    host.run_frames(1);  // Start places it
    return a;
  }
  static Vec2 pos(const UIAnimation& a) { return {a.object().local_position().x, a.object().local_position().y}; }
  // The tolerance of 0.001 is far below the 0.7 overshoot, so home and the overshoot point can't
  // be mistaken for each other.
  static void expect_at(const UIAnimation& a, Vec2 expected, const std::string& what) {
    EXPECT_NEAR(pos(a).x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(pos(a).y, expected.y, 1e-3f) << what;
  }

  platform::GameObject* canvas = nullptr;
};

TEST_F(UIAnimationTest, InBackMovesInPastHomeAndSettlesThenWindsUpAndLeaves) {
  // In (0, 0), out (0, 800), one second, overshoot 0.7 and 20 % for the short leg.
  UIAnimation& a =
      panel({0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 800.0f}, game::MoveType::InBack, game::MoveFrom::UpperScreenEdge);
  expect_at(a, {0.0f, 800.0f}, "an upper-edge panel waits at its out position");
  // The overshoot points away from the out position: out is above home, so the offset is 0.7 below
  // it.
  EXPECT_NEAR(a.Offset().y, -0.7f, 1e-6f);

  a.MoveIn();
  // The long leg takes 80 % of the second, 48 frames, and the settling leg the other 12. Checking
  // at 47 and again at 48 pins the end of the leg to one frame.
  host.run_frames(47);
  EXPECT_LT(pos(a).y, 800.0f);
  EXPECT_GT(pos(a).y, -0.7f + 1e-4f) << "not yet at the overshoot point after 47 frames";
  host.run_frames(1);
  expect_at(a, {0.0f, -0.7f}, "overshoot point after 0.8 s");
  host.run_frames(11);
  EXPECT_GT(pos(a).y, -0.7f);
  EXPECT_LT(pos(a).y, 0.0f - 1e-5f);
  host.run_frames(1);
  expect_at(a, {0.0f, 0.0f}, "home 0.2 s later");

  a.MoveOut();
  // On the way out the short leg comes first: 12 frames down to -0.7, then 48 frames up to 800.
  host.run_frames(12);
  expect_at(a, {0.0f, -0.7f}, "wind-up point after 0.2 s");
  host.run_frames(47);
  EXPECT_LT(pos(a).y, 800.0f - 1e-3f);
  host.run_frames(1);
  expect_at(a, {0.0f, 800.0f}, "out 0.8 s later");
}

TEST_F(UIAnimationTest, WhilePausedAStraightMoveCompletesAndAnOvershootWaitsAtItsOvershootPoint) {
  UIAnimation& straight =
      panel({0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 800.0f}, game::MoveType::Normal, game::MoveFrom::UpperScreenEdge, 0.5f);
  UIAnimation& back =
      panel({0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 800.0f}, game::MoveType::InBack, game::MoveFrom::UpperScreenEdge, 0.5f);
  engine.world().clock().set_time_scale(0.0f);
  straight.MoveIn();
  back.MoveIn();
  // At half a second the overshoot leg lasts 0.4 s, 24 frames, and the settling leg 0.1 s, 6
  // frames. Both would fit in these 30 frames if both ran in real time, so a panel still at -0.7
  // shows that the second leg is held.
  host.run_frames(30);
  expect_at(straight, {0.0f, 0.0f}, "a straight move ends in its time while paused");
  expect_at(back, {0.0f, -0.7f}, "the overshoot leg runs in real time");
  host.run_frames(120);
  expect_at(back, {0.0f, -0.7f}, "the settling leg waits for game time");
  engine.world().clock().set_time_scale(1.0f);
  host.run_frames(6);
  expect_at(back, {0.0f, 0.0f}, "it settles once time runs again (0.1 s)");
}

TEST_F(UIAnimationTest, LeftToRightPanelComesInFromTheMirrorSideAndLeavesByItsOutPosition) {
  UIAnimation& a =
      panel({0.0f, 0.0f}, {0.0f, 0.0f}, {900.0f, 0.0f}, game::MoveType::Normal, game::MoveFrom::LeftToRight, 0.5f);
  // The out position is 900 to the right, and its mirror image about home is -900.
  expect_at(a, {-900.0f, 0.0f}, "waits on the left");
  a.MoveIn();
  host.run_frames(1);
  EXPECT_GT(pos(a).x, -900.0f);
  EXPECT_LT(pos(a).x, 0.0f);
  host.run_frames(29);
  expect_at(a, {0.0f, 0.0f}, "in");
  a.MoveOut();
  host.run_frames(30);
  expect_at(a, {900.0f, 0.0f}, "leaves to the right");
  // The panel now stands at 900. Had it gone back to its first waiting place, x would be negative
  // after one frame.
  a.MoveIn();
  host.run_frames(1);
  EXPECT_LT(pos(a).x, 900.0f) << "a second move in starts where the panel is";
  EXPECT_GT(pos(a).x, 0.0f);
}

TEST_F(UIAnimationTest, ANewMoveReplacesTheRunningOneSoItsSecondLegNeverStarts) {
  UIAnimation& a =
      panel({0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 800.0f}, game::MoveType::InBack, game::MoveFrom::UpperScreenEdge);
  a.MoveIn();
  // Frame 20 lies inside the 48-frame first leg, so the settling leg is still to come when the
  // move out takes over.
  host.run_frames(20);
  a.MoveOut();
  // The move out needs 60 frames. The other 60 give a leftover settling leg ample time to show
  // itself by pulling the panel home.
  host.run_frames(120);
  expect_at(a, {0.0f, 800.0f}, "the move out wins; the old settle leg did not pull it back");
}

TEST_F(UIAnimationTest, FadeRaisesThePictureLinearlyOverAQuarterOfTheMoveAndLowersItOnTheWayOut) {
  UIAnimation& a =
      panel({0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 800.0f}, game::MoveType::Normal, game::MoveFrom::UpperScreenEdge, 1.0f);
  // Set after the panel has started, so the move has to read it when it begins.
  a.Fade = true;
  auto& picture = *a.object().get_component<platform::Image>();
  engine.world().clock().set_time_scale(0.0f);  // fades follow the slide's real time
  a.MoveIn();
  // No frame has run yet: MoveIn itself clears the picture, so it can't flash at full strength
  // before the fade starts.
  EXPECT_FLOAT_EQ(picture.alpha(), 0.0f);
  // The fade lasts a quarter of the one-second move, 15 frames. Being linear, it reaches 6/15 =
  // 0.4 here and 1 after nine more.
  host.run_frames(6);
  EXPECT_NEAR(picture.alpha(), 0.4f, 1e-3f) << "0.1 s of 0.25 s";
  host.run_frames(9);
  EXPECT_FLOAT_EQ(picture.alpha(), 1.0f);
  // The slide in is only a quarter done, but the fade is complete, so the way out lowers the
  // picture from 1 to 0 in its own 15 frames.
  a.MoveOut();
  host.run_frames(15);
  EXPECT_FLOAT_EQ(picture.alpha(), 0.0f);
}

TEST_F(UIAnimationTest, MoveSoundsPlayOnceOnASourceAddedToThePanel) {
  UIAnimation& a =
      panel({0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 800.0f}, game::MoveType::Normal, game::MoveFrom::UpperScreenEdge);
  // The bank must know both names before the moves ask for them.
  engine.audio().bank().add_placeholder("Swing", 0.3);
  engine.audio().bank().add_placeholder("Unswing", 0.3);
  a.MoveInBegin = "Swing";
  a.MoveOutBegin = "Unswing";
  a.MoveIn();
  a.MoveOut();
  // No frame runs between the moves and this check, so each sound starts inside its own call, and
  // the second move doesn't remove the first one's entry.
  EXPECT_EQ(engine.recording()->played_clips(), (std::vector<std::string>{"Swing", "Unswing"}));
  EXPECT_NE(a.object().get_component<platform::AudioSource>(), nullptr);
}

}  // namespace
