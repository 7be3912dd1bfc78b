// The whole frame order across services: input, Start, Update, scheduler, tweens, end of frame.
#include "platform/host/Engine.h"
#include "platform/host/HeadlessHost.h"
#include "platform/input/SwipeInjector.h"
#include "platform/input/TransformGesture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

// Pins the order in which the engine's services run within a frame, and when a scene switch takes
// effect. A probe component writes a line to a shared log from its gesture handler, Start, Update,
// a routine and a tween's completion, and the test compares the whole log. The probe's log and
// mover must be set before any callback uses them. The second test lets a component ask for
// another scene from its own Update.
struct FrameOrderProbe : Component {
  std::vector<std::string>* log = nullptr;
  GameObject* mover = nullptr;
  Subscription swipe;

  void OnEnable() override {
    // The recognizer is looked up once on enabling, so it must already be on the object.
    auto* gesture = object().get_component<TransformGesture>();
    if (gesture) swipe = gesture->listen(gesture->transformed, [this] { log->push_back("input"); });
  }
  void OnDisable() override { swipe.reset(); }
  void Start() override {
    log->push_back("start");
    // The tween lasts a sixtieth of a second, so a single frame's step completes it and x jumps
    // from 0 to 1.
    world().service<TweenSystem>().move(*mover, Vec3(1, 0, 0), 1.0f / 60.0f).ease(Ease::Linear).on_complete([this] {
      log->push_back("tween complete at x=" + std::to_string(mover->position().x));
    });
    start_routine(after_update());
  }
  void Update() override { log->push_back("update x=" + std::to_string(mover->position().x)); }
  Routine after_update() {
    // Started in the first frame, the routine resumes in the second, after that frame's Update.
    co_await next_frame();
    log->push_back("routine");
  }
};

TEST(Engine, OneFrameRunsInputStartUpdateRoutinesThenTweens) {
  Engine engine;
  HeadlessHost host(engine.world());
  std::vector<std::string> log;
  GameObject& mover = engine.world().create("mover");
  GameObject& probe_object = engine.world().create("probe");
  auto& gesture = probe_object.add_component<TransformGesture>();
  gesture.min_movement_pixels = 1.0f;
  auto& probe = probe_object.add_component<FrameOrderProbe>();
  probe.log = &log;
  probe.mover = &mover;
  probe.mover->set_position(Vec3(0, 0, 0));
  // OnEnable ran before the fields were set; subscribe again now that the log exists.
  probe.set_enabled(false);
  probe.set_enabled(true);

  host.run_frames(1);  // start, first update; the tween first advances in the next frame
  Swipe swipe;
  swipe.angle_degrees = 45.0f;
  swipe.move_frames = 1;
  ASSERT_TRUE(inject_swipe(engine.input(), swipe));
  host.run_frames(2);
  // Frame one logs start and update; frame two update, routine and tween; frame three input, then
  // an update that already sees x=1.
  const std::vector<std::string> expected{
      "start", "update x=0.000000", "update x=0.000000", "routine", "tween complete at x=1.000000",
      "input", "update x=1.000000"};
  EXPECT_EQ(log, expected);
}

TEST(Engine, SceneSwitchAskedDuringAFrameHappensAtItsEnd) {
  Engine engine;
  HeadlessHost host(engine.world());
  int built = 0;
  engine.scenes().register_scene("A", 0, [&](World& w) {
    ++built;
    w.create("in A");
  });
  engine.scenes().register_scene("B", 1, [&](World& w) { w.create("in B"); });
  engine.scenes().load("A");
  // Asked for outside a frame, the scene is built at once.
  EXPECT_EQ(built, 1);
  struct Switcher : Component {
    void Update() override { world().service<Scenes>().load("B"); }
  };
  engine.world().find("in A")->add_component<Switcher>();
  host.run_frames(1);
  EXPECT_EQ(engine.scenes().active_name(), "B");
  EXPECT_EQ(engine.world().find("in A"), nullptr);
  EXPECT_NE(engine.world().find("in B"), nullptr);
}

}  // namespace
