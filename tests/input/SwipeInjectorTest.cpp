// Injected swipes, taps and twists: they go through the same queue and recognizers as a host's.
#include "platform/input/SwipeInjector.h"
#include "tests/input/InputFixture.h"

#include <cmath>
#include <limits>

using namespace platform;
using input_test::events;
using input_test::InputFixture;

namespace {

// Plays injected gestures through the fixture's input service and checks what comes out. An
// accepted inject call queues a script of frames, and host.run_frames then plays it, so tests of
// played gestures inject first, run frames_of(...) frames and only then compare. Tests that call
// gesture_object() read the events and per-update deltas gathered in the journal, while others
// look at input.touches() or the captured log. The tolerance absorbs float rounding when many
// deltas are summed.
constexpr float kTolerance = 1e-3f;

class SwipeInjectorTest : public InputFixture {};

TEST_F(SwipeInjectorTest, SwipeReportsItsDirectionFromTheFirstUpdateAndItsWholeLength) {
  struct Case {
    float angle;
    float length;
    int move_frames;
  };
  const Case cases[] = {
      {45.0f, 200.0f, 4}, {135.0f, 80.0f, 1}, {225.0f, 300.0f, 6}, {-45.0f, 50.0f, 2}, {90.0f, 24.0f, 4}};
  gesture_object();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    journal = {};
    Swipe swipe;
    swipe.angle_degrees = c.angle;
    swipe.length_pixels = c.length;
    swipe.move_frames = c.move_frames;
    ASSERT_TRUE(inject_swipe(input, swipe));
    // The whole script is queued at once, before a frame has run. Running exactly that many frames
    // must use it up, which also leaves no finger down for the next case in the same world.
    EXPECT_EQ(input.script_frames(), static_cast<std::size_t>(frames_of(swipe)));
    host.run_frames(frames_of(swipe));
    EXPECT_FALSE(input.script_playing());

    // One update per move frame is expected, so holding back the first move until the minimum
    // movement is passed would fail here. The tightest case is 24 pixels over 4 frames, an average
    // of 6 per frame.
    ASSERT_EQ(journal.updates.size(), static_cast<std::size_t>(c.move_frames));
    EXPECT_EQ(journal.events.front(), "pressed");
    const Vec2 first = journal.updates.front().delta_position;
    // Passing the angle through sin, cos and atan2 folds it into the range atan2 returns: 225
    // degrees becomes -135, which is what the measured direction gives.
    EXPECT_NEAR(std::atan2(first.y, first.x),
                std::atan2(std::sin(glm::radians(c.angle)), std::cos(glm::radians(c.angle))), 1e-4f);
    // Deltas cover one update each, so their sum must be the full swipe; 200 pixels at 45 degrees
    // add up to about (141.4, 141.4).
    Vec2 total{0};
    for (const auto& u : journal.updates) total += u.delta_position;
    EXPECT_NEAR(total.x, swipe_vector(c.angle, c.length).x, kTolerance);
    EXPECT_NEAR(total.y, swipe_vector(c.angle, c.length).y, kTolerance);
    EXPECT_EQ(std::count(journal.events.begin(), journal.events.end(), "released"), 1);
    EXPECT_EQ(std::count(journal.events.begin(), journal.events.end(), "completed"), 1);
  }
}

TEST_F(SwipeInjectorTest, SwipeStartsAtTheScreenCentreUnlessGivenAStart) {
  input.set_screen_size(800, 600);
  Swipe swipe;
  ASSERT_TRUE(inject_swipe(input, swipe));
  host.run_frames(1);
  ASSERT_EQ(input.touches().size(), 1u);
  EXPECT_EQ(input.touches()[0].down_position, Vec2(400, 300));
  EXPECT_EQ(input.touches()[0].finger, kInjectedFinger);
  // One frame has already run, so this is one more than the swipe still needs. The first touch is
  // over before the next swipe is queued, and touches()[0] below belongs to the second.
  host.run_frames(frames_of(swipe));

  swipe.start = Vec2{10, 20};
  ASSERT_TRUE(inject_swipe(input, swipe));
  host.run_frames(1);
  EXPECT_EQ(input.touches()[0].down_position, Vec2(10, 20));
}

TEST_F(SwipeInjectorTest, ShortSwipeAndTapMakeNoTransformUpdate) {
  gesture_object();
  Swipe nudge;
  nudge.length_pixels = TransformGesture::kDefaultMinMovementPixels - 1.0f;
  ASSERT_TRUE(inject_swipe(input, nudge));
  ASSERT_TRUE(inject_tap(input, Vec2{5, 5}));
  // The tap is queued behind the swipe; the two extra frames let its finger go down and lift.
  host.run_frames(frames_of(nudge) + 2);
  EXPECT_EQ(journal.events, events({"pressed", "released", "pressed", "released"}));
  EXPECT_TRUE(journal.updates.empty());
}

TEST_F(SwipeInjectorTest, InjectedGesturesPlayOneAfterAnotherAlongsideHostTouches) {
  gesture_object();
  Swipe a;
  // The directions are opposite, so the sign of x tells which swipe an update came from.
  a.angle_degrees = 45.0f;
  Swipe b;
  b.angle_degrees = 225.0f;
  ASSERT_TRUE(inject_swipe(input, a));
  ASSERT_TRUE(inject_swipe(input, b));
  EXPECT_EQ(input.script_frames(), static_cast<std::size_t>(frames_of(a) + frames_of(b)));
  host.run_frames(frames_of(a));
  // The first swipe is over before the second goes down: two separate touches.
  EXPECT_EQ(journal.events.back(), "released");
  EXPECT_EQ(input.touch_count(), 0u);
  host.run_frames(frames_of(b));
  EXPECT_EQ(std::count(journal.events.begin(), journal.events.end(), "pressed"), 2);
  EXPECT_EQ(std::count(journal.events.begin(), journal.events.end(), "completed"), 2);
  ASSERT_FALSE(journal.updates.empty());
  EXPECT_LT(journal.updates.back().delta_position.x, 0.0f);  // the last update belongs to b
}

TEST_F(SwipeInjectorTest, TwistTurnsByTheGivenAngle) {
  gesture_object();
  Twist twist;
  twist.degrees = 30.0f;
  ASSERT_TRUE(inject_twist(input, twist));
  host.run_frames(frames_of(twist));
  // delta_rotation is the turn since the previous update, so the sum gives the full twist, sign
  // included.
  float total = 0.0f;
  for (const auto& u : journal.updates) total += u.delta_rotation;
  EXPECT_NEAR(total, 30.0f, kTolerance);
  EXPECT_EQ(std::count(journal.events.begin(), journal.events.end(), "completed"), 1);
  EXPECT_EQ(input.touch_count(), 0u);
}

TEST_F(SwipeInjectorTest, BadParametersAreRefusedAndQueueNothing) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  Swipe no_angle;
  no_angle.angle_degrees = nan;
  Swipe negative;
  negative.length_pixels = -10.0f;
  Swipe no_frames;
  no_frames.move_frames = 0;
  Swipe too_long;
  too_long.move_frames = Swipe::kMaxMoveFrames + 1;
  for (const Swipe& s : {no_angle, negative, no_frames, too_long}) EXPECT_FALSE(inject_swipe(input, s));
  Twist same_fingers;
  same_fingers.second_finger = same_fingers.first_finger;
  Twist flat;
  flat.radius_pixels = 0.0f;
  EXPECT_FALSE(inject_twist(input, same_fingers));
  EXPECT_FALSE(inject_twist(input, flat));
  EXPECT_FALSE(inject_tap(input, Vec2{nan, 0}));
  EXPECT_FALSE(input.script_playing());
  // Four swipes, two twists and one tap were refused, with one error logged for each.
  EXPECT_EQ(captured.count(LogLevel::Error), 7u);
  EXPECT_TRUE(captured.contains(LogLevel::Error, "injected swipe of 0 move frames refused"));
}

TEST_F(SwipeInjectorTest, ScriptLongerThanTheLimitIsRefused) {
  Swipe longest;
  longest.move_frames = Swipe::kMaxMoveFrames;
  int accepted = 0;
  while (inject_swipe(input, longest)) ++accepted;
  // Integer division counts the whole swipes that fit; the one that would pass the limit is
  // refused entirely, not cut to the remaining room.
  EXPECT_EQ(accepted, static_cast<int>(Input::kMaxScriptFrames) / frames_of(longest));
  EXPECT_LE(input.script_frames(), Input::kMaxScriptFrames);
  EXPECT_TRUE(captured.contains(LogLevel::Error, "injected input of 602 frames refused"));
}

}  // namespace
