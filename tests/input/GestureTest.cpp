// Press, release and transform recognizers: thresholds, deltas, twist, order, and who receives.
#include "tests/input/InputFixture.h"

#include <cmath>

using namespace platform;
using input_test::events;
using input_test::GestureListener;
using input_test::InputFixture;

namespace {

// Drives the press, release and transform recognizers with hand-made touches and compares what
// their listeners hear. Touches are queued on the input service and delivered when the host runs a
// frame, so the placing of run_frames decides which events share one. A listener on each object
// writes event names and deltas into the fixture's journal, which the tests read back. Tests that
// loop over cases clear the journal and destroy their object before the next round.
constexpr float kTolerance = 1e-3f;

// A failure is reported at these lines rather than at the caller, so looping tests add a
// SCOPED_TRACE to name the case.
void expect_near(Vec2 actual, Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, kTolerance);
  EXPECT_NEAR(actual.y, expected.y, kTolerance);
}

class GestureTest : public InputFixture {};

// One finger goes down at the origin and moves through `path`, one position per frame.
struct DragCase {
  const char* name;
  // In pixels, measured from where the finger went down; a movement of exactly this length counts
  // as enough.
  float min_movement;
  std::vector<Vec2> path;
  // Empty means the gesture never begins, in which case neither started nor completed may be
  // heard.
  std::vector<Vec2> expected_deltas;
};

TEST_F(GestureTest, DragReportsOncePastMinimumMovementAndFirstUpdateCarriesAllOfIt) {
  // In the second case (2,1) is about 2.2 long and stays silent, while (3,4) is exactly 5 and
  // reports the whole (3,4), not the last step of (1,3). The move to (10,4) then adds (7,0).
  const DragCase cases[] = {
      {"below the default threshold nothing is reported", 5.0f, {{1, 0}, {3, 0}, {4.9f, 0}}, {}},
      {"exactly at the threshold the whole movement comes at once", 5.0f, {{2, 1}, {3, 4}, {10, 4}}, {{3, 4}, {7, 0}}},
      {"moving back inside the threshold after starting still reports", 5.0f, {{6, 0}, {1, 0}}, {{6, 0}, {-5, 0}}},
      {"a larger setting waits longer", 20.0f, {{10, 0}, {19, 0}, {0, 25}}, {{0, 25}}},
      {"no threshold reports the first move", 0.0f, {{0.5f, 0}, {1, 0}}, {{0.5f, 0}, {0.5f, 0}}},
  };
  for (const DragCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The listener holds a reference to the journal, so it is emptied in place for each case.
    journal = {};
    GameObject& o = gesture_object();
    o.get_component<TransformGesture>()->min_movement_pixels = c.min_movement;
    const Vec2 origin{100, 100};
    input.touch_down(0, origin);
    host.run_frames(1);
    for (Vec2 p : c.path) {
      input.touch_move(0, origin + p);
      host.run_frames(1);
    }
    // Must stop the test on a mismatch, because the loop below indexes both lists together.
    ASSERT_EQ(journal.updates.size(), c.expected_deltas.size());
    for (std::size_t i = 0; i < c.expected_deltas.size(); ++i) {
      expect_near(journal.updates[i].delta_position, c.expected_deltas[i]);
      EXPECT_EQ(journal.updates[i].delta_rotation, 0.0f);
    }
    // Lifting at the last position adds no movement, so the end of the touch brings no further
    // delta.
    input.touch_up(0, origin + c.path.back());
    host.run_frames(1);
    const bool began = !c.expected_deltas.empty();
    EXPECT_EQ(std::count(journal.events.begin(), journal.events.end(), "started"), began ? 1 : 0);
    EXPECT_EQ(std::count(journal.events.begin(), journal.events.end(), "completed"), began ? 1 : 0);
    // The old object's listener writes to the same journal and would double the next case's
    // events.
    world.destroy(o);
    host.run_frames(1);
  }
}

TEST_F(GestureTest, MovesWithinOneFrameMakeOneUpdate) {
  gesture_object();
  input.touch_down(0, {0, 0});
  input.touch_move(0, {10, 0});
  input.touch_move(0, {20, 0});
  input.touch_move(0, {30, 5});
  host.run_frames(1);
  ASSERT_EQ(journal.updates.size(), 1u);
  // One update carries the sum of the three moves, measured from the touch down at the origin.
  expect_near(journal.updates[0].delta_position, {30, 5});
}

TEST_F(GestureTest, SeveralFingersReportTheirMeanMovement) {
  gesture_object();
  input.touch_down(0, {100, 100});
  input.touch_down(1, {300, 100});
  host.run_frames(1);
  // Both fingers move the same way: the mean moves as much as each.
  input.touch_move(0, {110, 120});
  input.touch_move(1, {310, 120});
  host.run_frames(1);
  // One finger moves alone: the mean moves half as far.
  input.touch_move(1, {330, 120});
  host.run_frames(1);
  ASSERT_EQ(journal.updates.size(), 2u);
  expect_near(journal.updates[0].delta_position, {10, 20});
  EXPECT_NEAR(journal.updates[0].delta_rotation, 0.0f, kTolerance);
  // Finger 1 moves 20 while finger 0 rests, so the mean moves (0 + 20) / 2 = 10.
  expect_near(journal.updates[1].delta_position, {10, 0});

  // A finger joining mid-gesture does not jump the mean: it starts from where it went down.
  input.touch_down(2, {500, 500});
  // The joining finger gets a frame of its own; the count of three updates below shows that its
  // arrival made none.
  host.run_frames(1);
  input.touch_move(2, {530, 500});
  host.run_frames(1);
  ASSERT_EQ(journal.updates.size(), 3u);
  // One of three fingers moved 30, and 30 / 3 = 10.
  expect_near(journal.updates[2].delta_position, {10, 0});
}

TEST_F(GestureTest, TwoFingerTwistReportsRotationAndCompletesWhenBothLift) {
  struct TwistCase {
    float degrees;
  };
  const TwistCase cases[] = {{30.0f}, {-45.0f}, {170.0f}};
  for (const TwistCase& c : cases) {
    SCOPED_TRACE(c.degrees);
    journal = {};
    GameObject& o = gesture_object();
    const Vec2 centre{960, 540};
    const float r = 150.0f;
    // Places finger 0 on a circle round the centre, starting at its left: (810, 540) for no turn.
    // Finger 1 mirrors it at (1110, 540), which keeps the mean of both at the centre.
    auto finger_at = [&](float turned) {
      const float a = glm::radians(180.0f + turned);
      return Vec2{std::cos(a), std::sin(a)} * r;
    };
    input.touch_down(0, centre + finger_at(0));
    input.touch_down(1, centre - finger_at(0));
    host.run_frames(1);
    constexpr int kSteps = 5;
    for (int i = 1; i <= kSteps; ++i) {
      const float turned = c.degrees * static_cast<float>(i) / kSteps;
      input.touch_move(0, centre + finger_at(turned));
      input.touch_move(1, centre - finger_at(turned));
      host.run_frames(1);
    }
    // One update for each step means the very first step starts the gesture, although the mean of
    // the fingers never moves.
    ASSERT_EQ(journal.updates.size(), static_cast<std::size_t>(kSteps));
    float total = 0.0f;
    for (const auto& u : journal.updates) {
      total += u.delta_rotation;
      expect_near(u.delta_position, {0, 0});  // a twist about the centre does not drag
      // The turn is split evenly: 6, -9 and 34 degrees a step for the three cases. The sign gives
      // the direction.
      EXPECT_NEAR(u.delta_rotation, c.degrees / kSteps, kTolerance);
    }
    EXPECT_NEAR(total, c.degrees, kTolerance);

    // Lifting one finger does not complete; lifting the second does, once.
    input.touch_up(0, centre + finger_at(c.degrees));
    host.run_frames(1);
    EXPECT_EQ(std::count(journal.events.begin(), journal.events.end(), "completed"), 0);
    input.touch_up(1, centre - finger_at(c.degrees));
    host.run_frames(1);
    EXPECT_EQ(journal.events.back(), "released");
    EXPECT_EQ(std::count(journal.events.begin(), journal.events.end(), "completed"), 1);
    world.destroy(o);
    host.run_frames(1);
  }
}

TEST_F(GestureTest, OneFingerNeverTwists) {
  gesture_object();
  input.touch_down(0, {0, 0});
  host.run_frames(1);
  input.touch_move(0, {50, 50});
  host.run_frames(1);
  input.touch_move(0, {0, 100});
  host.run_frames(1);
  ASSERT_EQ(journal.updates.size(), 2u);
  // Compared exactly, although the path bends by a right angle between the two moves: a single
  // finger must give a true zero.
  EXPECT_EQ(journal.updates[0].delta_rotation, 0.0f);
  EXPECT_EQ(journal.updates[1].delta_rotation, 0.0f);
}

// Every transform update of a touch reaches listeners before its release, whatever the order of
// the recognizers on the object and however the host spreads the events over frames.
TEST_F(GestureTest, PressComesFirstAndAllUpdatesBeforeRelease) {
  struct Timing {
    const char* name;
    bool move_and_up_in_one_frame;
  };
  const Timing timings[] = {{"move and lift in separate frames", false}, {"move and lift in the same frame", true}};
  for (bool release_first : {false, true}) {
    for (const Timing& timing : timings) {
      SCOPED_TRACE(std::string(timing.name) + (release_first ? ", release recognizer first" : ""));
      journal = {};
      GameObject& o = world.create("gestures");
      if (release_first) o.add_component<ReleaseGesture>();
      o.add_component<PressGesture>();
      o.add_component<TransformGesture>();
      if (!release_first) o.add_component<ReleaseGesture>();
      // Added last because the listener looks up its recognizers in OnEnable and would miss those
      // added later.
      o.add_component<GestureListener>(journal);

      input.touch_down(0, {0, 0});
      host.run_frames(1);
      input.touch_move(0, {40, 40});
      if (!timing.move_and_up_in_one_frame) host.run_frames(1);
      input.touch_up(0, {80, 80});
      host.run_frames(1);

      const auto& e = journal.events;
      ASSERT_GE(e.size(), 4u);
      EXPECT_EQ(e.front(), "pressed");
      EXPECT_EQ(e[1], "started");
      const auto released = std::find(e.begin(), e.end(), "released") - e.begin();
      // Searching backwards and taking base() gives the index just past the last update. With
      // pressed, started, transformed, transformed, released it is 4, equal to the index of
      // released, so equality is still the right order.
      const auto after_last_update = std::find(e.rbegin(), e.rend(), "transformed").base() - e.begin();
      // A missing release would give the index e.size(), and the comparison below would pass
      // wrongly.
      ASSERT_LT(released, static_cast<std::ptrdiff_t>(e.size()));
      EXPECT_LE(after_last_update, released);
      // Just the count is checked, since the place of completed relative to released depends on
      // the order of the recognizers.
      EXPECT_EQ(std::count(e.begin(), e.end(), "completed"), 1);
      // The lift away from the last move is itself movement: the updates add up to the whole drag.
      Vec2 total{0};
      for (const auto& u : journal.updates) total += u.delta_position;
      expect_near(total, {80, 80});
      world.destroy(o);
      host.run_frames(1);
    }
  }
}

TEST_F(GestureTest, TapPressesAndReleasesWithoutTransformUpdate) {
  gesture_object();
  // A tap within one frame and a tap over two frames.
  input.touch_down(0, {10, 10});
  input.touch_up(0, {10, 10});
  host.run_frames(1);
  input.touch_down(0, {10, 10});
  host.run_frames(1);
  input.touch_up(0, {12, 11});  // a little jitter stays under the threshold
  host.run_frames(1);
  EXPECT_EQ(journal.events, events({"pressed", "released", "pressed", "released"}));
  EXPECT_TRUE(journal.updates.empty());
}

TEST_F(GestureTest, SecondFingerOfATouchNeitherPressesNorReleases) {
  gesture_object();
  input.touch_down(0, {0, 0});
  input.touch_down(1, {100, 0});
  // The first finger lifts while the second is still down, so the touch goes on and no release is
  // due yet.
  input.touch_up(0, {0, 0});
  host.run_frames(1);
  EXPECT_EQ(journal.events, events({"pressed"}));
  input.touch_up(1, {100, 0});
  host.run_frames(1);
  EXPECT_EQ(journal.events, events({"pressed", "released"}));
}

TEST_F(GestureTest, InactiveObjectsAndDisabledRecognizersReceiveNothing) {
  GameObject& inactive = world.create("inactive");
  inactive.add_component<PressGesture>();
  inactive.add_component<TransformGesture>();
  inactive.add_component<ReleaseGesture>();
  inactive.add_component<GestureListener>(journal, "inactive");
  inactive.set_active(false);

  GameObject& disabled = world.create("disabled");
  disabled.add_component<PressGesture>().set_enabled(false);
  disabled.add_component<TransformGesture>().set_enabled(false);
  disabled.add_component<ReleaseGesture>().set_enabled(false);
  disabled.add_component<GestureListener>(journal, "disabled");

  GameObject& parent = world.create("parent");
  GameObject& child = world.create("child", &parent);
  child.add_component<PressGesture>();
  child.add_component<GestureListener>(journal, "child");
  parent.set_active(false);

  // A full drag and then a tap within one frame, so that each kind of event had its chance to be
  // heard.
  drag(0, {0, 0}, {100, 100});
  input.touch_down(0, {0, 0});
  input.touch_up(0, {0, 0});
  host.run_frames(1);
  EXPECT_TRUE(journal.events.empty());

  // Once active and enabled they receive the next touch.
  inactive.set_active(true);
  // The listener is in this list too, but was enabled all along; enabling it again must not
  // subscribe it twice, as the single disabled:pressed shows.
  for (const auto& c : disabled.components()) c->set_enabled(true);
  parent.set_active(true);
  input.touch_down(0, {0, 0});
  host.run_frames(1);
  EXPECT_EQ(journal.events, events({"inactive:pressed", "disabled:pressed", "child:pressed"}));
}

TEST_F(GestureTest, RecognizerDisabledMidTouchForgetsItAndTakesTheNextOne) {
  GameObject& o = gesture_object();
  auto* transform = o.get_component<TransformGesture>();
  input.touch_down(0, {0, 0});
  host.run_frames(1);
  input.touch_move(0, {20, 0});
  host.run_frames(1);
  EXPECT_EQ(journal.events, events({"pressed", "started", "transformed"}));

  // Disabled mid-drag: no completion, nothing more from this touch, even once enabled again.
  transform->set_enabled(false);
  // The state drops at once, without waiting for a frame.
  EXPECT_FALSE(transform->transforming());
  input.touch_move(0, {40, 0});
  host.run_frames(1);
  transform->set_enabled(true);
  input.touch_move(0, {60, 0});
  host.run_frames(1);
  input.touch_up(0, {60, 0});
  host.run_frames(1);
  // The release recognizer was left enabled, so it still reports the lift.
  EXPECT_EQ(journal.events, events({"pressed", "started", "transformed", "released"}));

  // The next touch is followed from its start.
  journal = {};
  drag(0, {0, 0}, {0, 30});
  // Three moves of 10 pixels each pass the threshold and give three updates. Here released comes
  // before completed, because enabling the transform recognizer again put it behind the release
  // recognizer; in the twist test, where it was never disabled, released comes last.
  EXPECT_EQ(journal.events,
            events({"pressed", "started", "transformed", "transformed", "transformed", "released", "completed"}));
  Vec2 total{0};
  for (const auto& u : journal.updates) total += u.delta_position;
  expect_near(total, {0, 30});
}

TEST_F(GestureTest, ObjectDeactivatedMidTransformGetsNoCompletion) {
  GameObject& o = gesture_object();
  input.touch_down(0, {0, 0});
  input.touch_move(0, {0, 50});
  host.run_frames(1);
  o.set_active(false);
  input.touch_up(0, {0, 50});
  host.run_frames(1);
  o.set_active(true);
  // The lift came while the object was inactive, and activating it again must not deliver it late.
  EXPECT_EQ(journal.events, events({"pressed", "started", "transformed"}));
}

TEST_F(GestureTest, UnsubscribingInsideAHandlerIsSafe) {
  GameObject& o = world.create("gestures");
  auto& t = o.add_component<TransformGesture>();
  int once_calls = 0;
  int other_calls = 0;
  Subscription once;
  Subscription other;
  Subscription later;
  // The first handler drops itself and the next one on its first call; the dropped one is not
  // called any more, even in the same raise.
  once = t.listen(t.transformed, [&] {
    ++once_calls;
    // The rest of this handler still uses its captures, so dropping a subscription must not
    // destroy the running handler before it returns.
    once.reset();
    other.reset();
    // Subscribing while raising: the new handler waits for the next update.
    later = t.listen(t.transformed, [&] { journal.note("later"); });
  });
  other = t.listen(t.transformed, [&] { ++other_calls; });
  Subscription stays = t.listen(t.transformed, [&] { journal.note("stays"); });

  drag(0, {0, 0}, {90, 0});
  EXPECT_EQ(once_calls, 1);
  EXPECT_EQ(other_calls, 0);
  EXPECT_FALSE(once.active());
  // The drag makes three updates. The first reaches stays alone, since other was dropped and later
  // is new; the second and third reach stays and then later.
  EXPECT_EQ(journal.events, events({"stays", "stays", "later", "stays", "later"}));
  // The two left are stays and later; dropped handlers no longer count.
  EXPECT_EQ(t.transformed.size(), 2u);

  // A handler that disables its recognizer stops the rest of that gesture at once.
  journal = {};
  Subscription stop = t.listen(t.transform_started, [&] { t.set_enabled(false); });
  drag(0, {0, 0}, {90, 0});
  // The start is raised before the first update, so disabling there keeps even that update from
  // stays and later.
  EXPECT_TRUE(journal.events.empty());
}

TEST_F(GestureTest, SubscriptionOutlivingItsRecognizerIsHarmless) {
  Subscription kept;
  {
    GameObject& o = world.create("gone");
    auto& t = o.add_component<TransformGesture>();
    kept = t.listen(t.transformed, [] {});
    EXPECT_TRUE(kept.active());
    world.destroy(o);
    host.run_frames(1);
  }
  EXPECT_FALSE(kept.active());
  kept.reset();  // must not touch the destroyed recognizer (the sanitizer build checks)
  Subscription moved = std::move(kept);
  // Moving an ended subscription must not bring it back to life.
  EXPECT_FALSE(moved.active());
}

TEST_F(GestureTest, ListenerDisabledStopsHearingAndHearsAgainWhenEnabled) {
  GameObject& o = gesture_object();
  auto* listener = o.get_component<GestureListener>();
  listener->set_enabled(false);
  drag(0, {0, 0}, {50, 0});
  EXPECT_TRUE(journal.events.empty());
  // Disabling the listener drops its subscriptions, so the event itself holds no handlers, rather
  // than handlers that ignore it.
  EXPECT_TRUE(o.get_component<TransformGesture>()->transformed.empty());
  listener->set_enabled(true);
  input.touch_down(0, {0, 0});
  host.run_frames(1);
  // A single entry shows that enabling subscribed once, with nothing left over from before.
  EXPECT_EQ(journal.events, events({"pressed"}));
}

TEST_F(GestureTest, RecognizerEnabledByAHandlerJoinsWithTheNextTouch) {
  GameObject& first = world.create("first");
  auto& press = first.add_component<PressGesture>();
  GameObject& second = world.create("second");
  auto& late = second.add_component<PressGesture>();
  late.set_enabled(false);
  Subscription a = press.listen(press.pressed, [&] {
    journal.note("first");
    late.set_enabled(true);
  });
  Subscription b = late.listen(late.pressed, [&] { journal.note("second"); });
  // Both touches come in one frame; the late recognizer misses the first, takes the second.
  input.touch_down(0, {0, 0});
  input.touch_up(0, {0, 0});
  input.touch_down(1, {0, 0});
  host.run_frames(1);
  // Finger 0 lifts before finger 1 goes down, so finger 1 begins a new touch instead of joining
  // the first. The first touch notes first and enables the late recognizer; the second is heard by
  // both.
  EXPECT_EQ(journal.events, events({"first", "first", "second"}));
}

}  // namespace

TEST_F(GestureTest, ATouchThatBeginsWhereTheFilterRefusesIsNotFollowedToItsEnd) {
  GameObject& board = world.create("board");
  auto& press = board.add_component<PressGesture>();
  auto& transform = board.add_component<TransformGesture>();
  auto& release = board.add_component<ReleaseGesture>();
  board.add_component<GestureListener>(journal, "board");
  // The interface keeps the left half of the screen.
  const auto right_half = [](Vec2 at) { return at.x >= 960.0f; };
  // Each recognizer has its own filter, so all three need it; setting it on one would let the
  // others follow the touch. The casts give the list a single pointer type.
  for (GestureRecognizer* r : {static_cast<GestureRecognizer*>(&press), static_cast<GestureRecognizer*>(&transform),
                               static_cast<GestureRecognizer*>(&release)})
    r->accepts_down = right_half;

  // The moves land at x of about 567, 1033 and 1500, so the last two and the lift are in the
  // accepted half. The start at x = 100 alone decides.
  drag(0, {100, 100}, {1500, 900});  // begins on the interface, crosses over
  host.run_frames(1);
  EXPECT_TRUE(journal.events.empty()) << "a touch the interface took stays its own, wherever it goes";

  drag(0, {1200, 500}, {1300, 600});
  host.run_frames(1);
  // This drag starts at x = 1200, inside the accepted half, and shows that a refused touch does
  // not block the next one.
  EXPECT_EQ(journal.events.front(), "board:pressed");
  EXPECT_EQ(journal.events.back(), "board:released");
}
