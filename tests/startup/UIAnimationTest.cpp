// UIAnimation's moves: the overshoot legs and their timing, the settling leg that waits for game
// time while the straight moves run on in real time, placement on creation, fade and sound; and the
// loading icon that turns only while shown.
#include "game/startup/LoadingIcon.h"
#include "game/startup/UIAnimation.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/device/Log.h"
#include "platform/host/Engine.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/startup/UIAnimationFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using game::LoadingIcon;
using game::MoveFrom;
using game::MoveType;
using game::UIAnimation;
using platform::Vec2;

namespace {

// Slides panels between their in and out positions and checks where they stand at chosen moments.
// Each test builds a placed panel on its own canvas, starts it with MoveIn() or MoveOut(), then
// lets the host run frames and compares positions. Setting the clock's time scale to zero
// separates the legs that run in real time from the one that needs game time. The loading icon is
// tested at the end with an engine of its own.
class UIAnimationTest : public game::test::UIAnimationFixture {
 protected:
  // A 400×300 panel in the middle of the canvas, at anchored position `at`.
  UIAnimation& panel(Vec2 at, Vec2 in, Vec2 out, MoveType type, MoveFrom from, float seconds = 1.0f) {
    // The positions and move type must be set before Place(), which uses them to choose where the
    // panel starts.
    UIAnimation& a = make_panel(make_canvas(), at, {400.0f, 300.0f}, {in, out, type, from, seconds});
    a.Place();
    return a;
  }
  static Vec2 at(const UIAnimation& a) { return {a.object().local_position().x, a.object().local_position().y}; }
  // Time becomes frames at 60 a second, so 0.25 s is 15 frames. Rounding keeps a product just
  // under a whole number from losing a frame.
  void seconds(double s) { host.run_frames(static_cast<int>(std::lround(s * 60.0))); }
};

::testing::AssertionResult near(Vec2 actual, Vec2 expected) {
  // The tolerance is far below the 0.7 overshoot, so the overshoot point and the resting place
  // cannot be mistaken for each other.
  if (std::abs(actual.x - expected.x) < 1e-3f && std::abs(actual.y - expected.y) < 1e-3f)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") is not (" << expected.x << ", "
                                       << expected.y << ")";
}

TEST_F(UIAnimationTest, AnOvershootingMoveGoesPastItsPlaceAndSettles) {
  // In (0, 0), out (0, 800), TimeSpeed 1, Shake 0.7, SmashTimePercent 0.2.
  UIAnimation& a = panel({0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 800.0f}, MoveType::InBack, MoveFrom::UpperScreenEdge);
  EXPECT_TRUE(near(at(a), {0.0f, 800.0f})) << "placed off screen on creation";
  // The offset carries on along the way in, downwards from 800 to 0, with the length of Shake: (0,
  // -1) times 0.7.
  EXPECT_TRUE(near(a.Offset(), {0.0f, -0.7f}));

  a.MoveIn();
  // The last fifth of TimeSpeed is for settling, so the first leg takes 1 × (1 - 0.2) = 0.8 s.
  seconds(0.8);
  EXPECT_TRUE(near(at(a), {0.0f, -0.7f})) << "at the overshoot point after 0.8 s";
  seconds(0.2);
  EXPECT_TRUE(near(at(a), {0.0f, 0.0f})) << "settled 0.2 s later";
  EXPECT_FALSE(a.IsMoving());

  a.MoveOut();
  // Moving out swaps the legs: 0.2 s back to the same overshoot point, then 0.8 s to the exit.
  seconds(0.2);
  EXPECT_TRUE(near(at(a), {0.0f, -0.7f})) << "a short wind-up away from the exit";
  seconds(0.8);
  EXPECT_TRUE(near(at(a), {0.0f, 800.0f})) << "then out";
}

TEST_F(UIAnimationTest, WhilePausedStraightMovesFinishAndTheSettlingLegWaits) {
  UIAnimation& straight =
      panel({0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 800.0f}, MoveType::Normal, MoveFrom::UpperScreenEdge, 0.5f);
  UIAnimation& back = panel({0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 800.0f}, MoveType::InBack, MoveFrom::UpperScreenEdge);
  engine.world().clock().set_time_scale(0.0f);
  straight.MoveIn();
  back.MoveIn();
  // Two seconds exceed both moves' full lengths, so whatever has not finished is being held rather
  // than running late.
  seconds(2.0);
  EXPECT_TRUE(near(at(straight), {0.0f, 0.0f})) << "a straight move runs in real time";
  EXPECT_TRUE(near(at(back), {0.0f, -0.7f})) << "the overshoot point is reached in real time, and held";
  EXPECT_TRUE(back.IsMoving());
  engine.world().clock().set_time_scale(1.0f);
  // No part of the settling leg passed during the pause, so it still needs its whole 0.2 s.
  seconds(0.2);
  EXPECT_TRUE(near(at(back), {0.0f, 0.0f})) << "settles once time runs again";

  // Leaving is never held: a bar sent away by a pause really leaves.
  engine.world().clock().set_time_scale(0.0f);
  back.MoveOut();
  // One second covers both legs out, 0.2 s and 0.8 s, with the time scale still at zero.
  seconds(1.0);
  EXPECT_TRUE(near(at(back), {0.0f, 800.0f}));
}

TEST_F(UIAnimationTest, LeftToRightComesInFromTheOppositeSideOfItsExit) {
  UIAnimation& a = panel({0.0f, 0.0f}, {0.0f, 0.0f}, {900.0f, 0.0f}, MoveType::Normal, MoveFrom::LeftToRight, 0.5f);
  // The starting place is the exit with its x turned round: 900 becomes -900.
  EXPECT_TRUE(near(at(a), {-900.0f, 0.0f}));
  a.MoveIn();
  seconds(0.5);
  EXPECT_TRUE(near(at(a), {0.0f, 0.0f}));
  a.MoveOut();
  seconds(0.5);
  EXPECT_TRUE(near(at(a), {900.0f, 0.0f}));
  a.MoveIn();
  host.run_frames(2);
  // After 2 of 30 frames the panel is still near 900. A start from the left side would give a
  // negative x.
  EXPECT_GT(at(a).x, 0.0f) << "a second move in starts from where the panel left";
}

TEST_F(UIAnimationTest, UpperScreenEdgeTakesItsPlaceAsTheInPosition) {
  UIAnimation& a =
      panel({120.0f, -40.0f}, {0.0f, 0.0f}, {120.0f, 900.0f}, MoveType::Normal, MoveFrom::UpperScreenEdge, 0.5f);
  // The (0, 0) passed as the in position is replaced by where the panel stood, which has to be
  // read before placement moves it to the exit.
  EXPECT_TRUE(near(a.MoveInPosition, {120.0f, -40.0f}));
  a.MoveIn();
  seconds(0.5);
  EXPECT_TRUE(near(at(a), {120.0f, -40.0f}));
  a.MoveIn();
  // No frame runs between the call and this check, so MoveIn() itself puts the panel at the exit.
  EXPECT_TRUE(near(at(a), {120.0f, 900.0f})) << "every move in starts at the out position";
}

TEST_F(UIAnimationTest, ANewMoveTakesOverAndTheOldSettleLegNeverPullsBack) {
  UIAnimation& a = panel({0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 800.0f}, MoveType::InBack, MoveFrom::UpperScreenEdge);
  a.MoveIn();
  seconds(0.5);
  a.MoveOut();
  // The interrupted move in would have started its settling leg at 0.8 s and held the panel at
  // its place until 1.0 s; the move out is under way instead.
  seconds(0.5);
  // The move out has spent 0.2 s winding up and 0.3 s leaving. A panel held by the old settling
  // leg would be near 0.
  EXPECT_GT(at(a).y, 100.0f);
  seconds(1.0);
  EXPECT_TRUE(near(at(a), {0.0f, 800.0f}));
}

TEST_F(UIAnimationTest, FadeAndSoundComeWithTheMove) {
  // The bank needs a clip under the same name that MoveInBegin is given below.
  engine.audio().bank().add_placeholder("Swing", 0.3);
  UIAnimation& a = panel({0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 800.0f}, MoveType::Normal, MoveFrom::UpperScreenEdge);
  a.Fade = true;
  a.MoveInBegin = "Swing";
  auto* picture = a.object().get_component<platform::Image>();
  a.MoveIn();
  // MoveIn() clears the picture at once, before any frame, so the panel is not seen opaque at its
  // starting place.
  EXPECT_FLOAT_EQ(picture->alpha(), 0.0f);
  seconds(0.25);
  EXPECT_NEAR(picture->alpha(), 1.0f, 1e-4f) << "faded in over a quarter of TimeSpeed";
  bool swung = false;
  for (const std::string& line : engine.recording()->lines()) swung = swung || line == "once Panel Swing";
  EXPECT_TRUE(swung) << "the move-in sound plays once on the element";
  a.MoveOut();
  // The fade out also takes a quarter of TimeSpeed, so the picture is gone well before the
  // one-second move ends.
  seconds(0.25);
  EXPECT_NEAR(picture->alpha(), 0.0f, 1e-4f);
}

TEST(LoadingIconTest, TurnsWhileShownAndStopsWhenHidden) {
  // This test has no fixture, so it silences the terminal log itself and must restore it at the
  // end.
  platform::log::set_stderr(false);
  platform::Engine engine;
  platform::HeadlessHost host(engine.world());
  platform::GameObject& icon = engine.world().create("Spinner");
  LoadingIcon& spinner = icon.add_component<LoadingIcon>();
  engine.world().clock().set_time_scale(0.0f);  // a loading screen over a paused game still turns
  host.run_frames(16);
  EXPECT_TRUE(spinner.IsTurning());
  const float turned = platform::yaw_of(icon.local_rotation());  // about z, so yaw stays 0
  EXPECT_FLOAT_EQ(turned, 0.0f);
  const platform::Quat shown = icon.local_rotation();
  // For a turn about z the quaternion's z is the sine of half the angle, about 0.71 at a quarter
  // turn, so 0.1 asks only for a clear turn.
  EXPECT_GT(std::abs(shown.z), 0.1f) << "a quarter turn about z after a quarter second";
  icon.set_active(false);
  host.run_frames(10);
  EXPECT_FALSE(spinner.IsTurning());
  icon.set_active(true);
  host.run_frames(10);
  EXPECT_TRUE(spinner.IsTurning());
  EXPECT_NE(icon.local_rotation(), shown) << "resumed where it stood";
  // The checks above are all EXPECTs, which let the test carry on after a failure, so this line is
  // still reached.
  platform::log::set_stderr(true);
}

}  // namespace
