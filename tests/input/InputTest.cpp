// The input service: delivery in the next Input step, back key, focus, per-frame queries and the
// handling of bad or excessive host input.
#include "tests/input/InputFixture.h"

#include <cmath>
#include <limits>

using namespace platform;
using input_test::events;
using input_test::InputFixture;

namespace {

// Records, in its Update, what the frame's queries say; pushes events from Update when asked.
class FrameWatcher : public Component {
 public:
  explicit FrameWatcher(input_test::Journal& journal) : journal_(journal) {}
  void OnEnable() override {
    Input& input = world().service<Input>();
    back_ = input.listen(input.back_key_pressed, [this] { note("back"); });
    focus_ = input.listen(input.focus_changed, [this](bool has) { note(has ? "focus gained" : "focus lost"); });
  }
  void OnDisable() override {
    back_.reset();
    focus_.reset();
  }
  void Update() override {
    Input& input = world().service<Input>();
    if (input.back_pressed()) note("update sees back");
    if (push_back_in_update) {
      push_back_in_update = false;
      input.back_key();
    }
  }
  bool push_back_in_update = false;

 private:
  void note(const std::string& what) { journal_.note(what + " @" + std::to_string(world().clock().frame())); }
  input_test::Journal& journal_;
  Subscription back_, focus_;
};

class InputTest : public InputFixture {};

TEST_F(InputTest, BackKeyAndFocusReachListenersInTheNextFramesInputStep) {
  auto& watcher = world.create("watcher").add_component<FrameWatcher>(journal);
  input.back_key();
  input.focus(false);
  EXPECT_TRUE(journal.events.empty());  // nothing is delivered while pushing
  host.run_frames(1);
  // Delivered in frame 1's Input step, before Update of that frame sees the flag.
  EXPECT_EQ(journal.events, events({"back @1", "focus lost @1", "update sees back @1"}));

  // Pushed during frame 2 (from Update): delivered in frame 3, and the flag lasts one frame.
  journal = {};
  watcher.push_back_in_update = true;
  host.run_frames(3);
  EXPECT_EQ(journal.events, events({"back @3", "update sees back @3"}));

  journal = {};
  input.focus(false);  // no change: not raised again
  input.focus(true);
  input.focus(true);
  host.run_frames(1);
  EXPECT_EQ(journal.events, events({"focus gained @5"}));
  EXPECT_TRUE(input.has_focus());
}

TEST_F(InputTest, EventsOfAFrameAreDeliveredInTheOrderPushed) {
  gesture_object();
  world.create("watcher").add_component<FrameWatcher>(journal);
  input.touch_down(0, {0, 0});
  input.back_key();
  input.touch_move(0, {50, 0});
  input.focus(false);  // ends the touch, after the move it carried
  host.run_frames(1);
  EXPECT_EQ(journal.events, events({"pressed", "back @1", "started", "transformed", "completed", "released",
                                    "focus lost @1", "update sees back @1"}));
}

TEST_F(InputTest, LossOfFocusEndsHeldTouchesSoTheNextTouchWorks) {
  gesture_object();
  input.touch_down(3, {0, 0});
  input.touch_down(4, {10, 0});
  host.run_frames(1);
  EXPECT_EQ(input.touch_count(), 2u);
  input.focus(false);
  host.run_frames(1);
  EXPECT_EQ(input.touch_count(), 0u);
  EXPECT_EQ(journal.events, events({"pressed", "released"}));
  // The host's late reports of those fingers are expected and ignored quietly.
  input.touch_move(3, {5, 5});
  input.touch_up(3, {5, 5});
  input.focus(true);
  input.touch_down(0, {0, 0});
  host.run_frames(1);
  EXPECT_EQ(journal.events, events({"pressed", "released", "pressed"}));
  EXPECT_EQ(captured.count(LogLevel::Warning), 0u);
}

TEST_F(InputTest, FrameQueriesDescribeThisFramesTouches) {
  struct Step {
    const char* name;
    std::vector<InputEvent> events;
    bool began, any_down, primary_down;
    std::size_t count;
  };
  const Step steps[] = {
      {"nothing yet", {}, false, false, false, 0},
      {"first finger down", {InputEvent::down(5, {1, 1})}, true, true, true, 1},
      {"held", {InputEvent::move(5, {2, 2})}, false, true, true, 1},
      {"second finger down", {InputEvent::down(6, {9, 9})}, true, true, true, 2},
      {"primary lifts, second held: no primary", {InputEvent::up(5, {2, 2})}, false, true, false, 1},
      {"all lifted", {InputEvent::up(6, {9, 9})}, false, false, false, 0},
      {"a tap within one frame still counts as down this frame",
       {InputEvent::down(7, {3, 3}), InputEvent::up(7, {3, 3})},
       true,
       true,
       true,
       0},
      {"and is gone in the next", {}, false, false, false, 0},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    for (const InputEvent& e : s.events) input.push(e);
    host.run_frames(1);
    EXPECT_EQ(input.touch_began(), s.began);
    EXPECT_EQ(input.any_touch_down(), s.any_down);
    EXPECT_EQ(input.primary_down(), s.primary_down);
    EXPECT_EQ(input.touch_count(), s.count);
  }
  input.touch_down(kMouseFinger, {4, 8});
  host.run_frames(1);
  ASSERT_TRUE(input.primary_position().has_value());
  EXPECT_EQ(*input.primary_position(), Vec2(4, 8));
}

TEST_F(InputTest, BadHostInputIsLoggedAndLeavesTheTouchStateSound) {
  gesture_object();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();

  input.touch_down(0, {nan, 0});
  input.touch_move(0, {0, inf});
  host.run_frames(1);
  EXPECT_EQ(input.touch_count(), 0u);
  EXPECT_EQ(captured.count(LogLevel::Error), 2u);
  EXPECT_TRUE(captured.contains(LogLevel::Error, "finger 0 reported a position that is not a number"));

  // A lift at a bad position ends the touch where it last was.
  input.touch_down(0, {0, 0});
  input.touch_move(0, {30, 0});
  input.touch_up(0, {nan, nan});
  host.run_frames(1);
  EXPECT_EQ(input.touch_count(), 0u);
  ASSERT_EQ(journal.updates.size(), 1u);
  EXPECT_EQ(journal.updates[0].delta_position, Vec2(30, 0));
  EXPECT_TRUE(captured.contains(LogLevel::Error, "taken as its last position"));

  // A second down of a held finger ends its old touch first: release, then a new press.
  journal = {};
  input.touch_down(1, {0, 0});
  input.touch_down(1, {50, 50});
  host.run_frames(1);
  EXPECT_EQ(journal.events, events({"pressed", "released", "pressed"}));
  EXPECT_EQ(input.touch_count(), 1u);
  EXPECT_TRUE(captured.contains(LogLevel::Warning, "finger 1 went down again without lifting"));

  // Moves and lifts of a finger that is not down: one warning for the moves, one per lift.
  captured.clear();
  input.touch_move(9, {1, 1});
  input.touch_move(9, {2, 2});
  host.run_frames(1);
  input.touch_move(9, {3, 3});
  input.touch_up(9, {3, 3});
  host.run_frames(1);
  EXPECT_EQ(captured.count(LogLevel::Warning), 2u);
  EXPECT_TRUE(captured.contains(LogLevel::Warning, "finger 9 moved without being down"));
  EXPECT_TRUE(captured.contains(LogLevel::Warning, "finger 9 lifted without being down"));
  EXPECT_EQ(journal.events, events({"pressed", "released", "pressed"}));
}

TEST_F(InputTest, ScreenSizeDefaultsAndRefusesNonsense) {
  EXPECT_EQ(input.screen_size().width, 1920);
  EXPECT_EQ(input.screen_size().height, 1080);
  input.set_screen_size(1280, 720);
  input.set_screen_size(0, 720);
  input.set_screen_size(1280, -1);
  EXPECT_EQ(input.screen_size().width, 1280);
  EXPECT_EQ(input.screen_size().height, 720);
  EXPECT_EQ(captured.count(LogLevel::Error), 2u);
  EXPECT_TRUE(captured.contains(LogLevel::Error, "screen size 0x720 refused; keeping 1280x720"));
}

TEST_F(InputTest, BusyDragMergesItsMovesInsteadOfFillingTheQueue) {
  gesture_object();
  input.touch_down(0, {0, 0});
  input.touch_down(1, {0, 100});
  for (int i = 1; i <= 3 * static_cast<int>(Input::kMaxQueuedEvents); ++i) {
    input.touch_move(0, {static_cast<float>(i), 0});
    input.touch_move(1, {0, 100.0f + static_cast<float>(i)});
  }
  host.run_frames(1);
  EXPECT_EQ(captured.count(LogLevel::Warning), 0u);
  const float n = 3.0f * static_cast<float>(Input::kMaxQueuedEvents);
  ASSERT_EQ(journal.updates.size(), 1u);
  EXPECT_EQ(journal.updates[0].delta_position, Vec2(n / 2, n / 2));
  ASSERT_EQ(input.touches().size(), 2u);
  EXPECT_EQ(input.touches()[0].position, Vec2(n, 0));
}

TEST_F(InputTest, FloodBeyondTheQueueLimitIsDroppedWithOneWarning) {
  world.create("watcher").add_component<FrameWatcher>(journal);
  for (std::size_t i = 0; i < Input::kMaxQueuedEvents + 10; ++i) input.back_key();
  host.run_frames(1);
  EXPECT_EQ(journal.events.size(), Input::kMaxQueuedEvents + 1);  // every back key kept, plus Update's note
  EXPECT_EQ(captured.count(LogLevel::Warning), 1u);
  EXPECT_TRUE(captured.contains(LogLevel::Warning, "10 further events dropped"));
  // The queue works normally again.
  journal = {};
  input.back_key();
  host.run_frames(1);
  EXPECT_EQ(journal.events, events({"back @2", "update sees back @2"}));
}

TEST_F(InputTest, RecognizersCreatedWithoutAnInputServiceSayWhy) {
  World bare;
  GameObject& o = bare.create("lonely");
  o.add_component<TransformGesture>();
  EXPECT_TRUE(captured.contains(LogLevel::Error, "gesture recognizer on \"lonely\" found no input service"));
}

TEST_F(InputTest, RecognizersOutlivingTheServiceAreDetached) {
  World other;
  GameObject* o = nullptr;
  {
    Input short_lived(other);
    o = &other.create("kept");
    o->add_component<PressGesture>();
  }
  EXPECT_EQ(other.find_service<Input>(), nullptr);
  o->set_active(false);  // OnDisable must not reach the destroyed service (the sanitizer build checks)
  o->set_active(true);
  EXPECT_TRUE(captured.contains(LogLevel::Error, "found no input service"));
}

}  // namespace
