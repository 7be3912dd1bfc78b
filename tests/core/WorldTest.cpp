// Frame order, lifecycle, messages, delayed calls and routines of the engine core.
#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/host/HeadlessHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

struct Journal {
  std::vector<std::string> events;
};

// Writes each lifecycle call and message into a shared journal as "label:event", so one list shows
// the order across several components. The journal is held by reference and must outlive the
// component.
class Recorder : public Component {
 public:
  // The names published here are the ones that send and invoke look up. Publishing in the
  // constructor makes them available as soon as add_component has returned.
  Recorder(Journal& journal, std::string label) : journal_(journal), label_(std::move(label)) {
    publish("Ping", [this] { note("Ping"); });
    // Only the whole part of x is noted, so Vec3(3, 0, 0) gives "Move 3".
    publish("Move", [this](Vec3 v) { note("Move " + std::to_string(static_cast<int>(v.x))); });
    publish("Later", [this] { note("Later"); });
  }
  void Awake() override { note("Awake"); }
  void OnEnable() override { note("OnEnable"); }
  void Start() override { note("Start"); }
  void Update() override { note("Update"); }
  void OnDisable() override { note("OnDisable"); }
  void OnDestroy() override { note("OnDestroy"); }
  void note(const std::string& what) { journal_.events.push_back(label_ + ":" + what); }

  // Never ends by itself; it has to be stopped or go with its object. It counts before its first
  // wait, so starting it already makes the counter 1. The counter belongs to the caller and must
  // outlive the routine.
  Routine count_frames(int* counter) {
    for (;;) {
      ++*counter;
      co_await next_frame();
    }
  }
  // The flag chooses the clock: real time, or game time that follows the time scale.
  Routine wait_then(double seconds, bool real, bool* done) {
    if (real) {
      co_await wait_real(seconds);
    } else {
      co_await wait(seconds);
    }
    *done = true;
  }

 private:
  Journal& journal_;
  std::string label_;
};

class WorldTest : public ::testing::Test {
 protected:
  void SetUp() override { log::set_stderr(false); }
  void TearDown() override { log::set_stderr(true); }
  // Declared before the world, which calls the recorders' OnDestroy when it goes.
  Journal journal;
  LogCapture captured;
  World world;
  HeadlessHost host{world};
};

TEST_F(WorldTest, AwakeAtCreationStartBeforeFirstUpdateThenRoutinesAfterUpdate) {
  GameObject& object = world.create("a");
  auto& recorder = object.add_component<Recorder>(journal, "a");
  EXPECT_EQ(journal.events, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));

  // A delayed call with no wait fires in the scheduler step of the next frame, after Update.
  recorder.invoke("Later", 0.0);
  host.run_frames(1);
  EXPECT_EQ(journal.events, (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:Later"}));
}

TEST_F(WorldTest, ComponentAddedDuringUpdateStartsNextFrame) {
  struct Spawner : Component {
    Journal* journal = nullptr;
    bool spawned = false;
    void Update() override {
      // Makes one child only. Without the guard each frame would add another, and the journal
      // would no longer match.
      if (spawned) return;
      spawned = true;
      world().create("child").add_component<Recorder>(*journal, "c");
    }
  };
  world.create("spawner").add_component<Spawner>().journal = &journal;
  host.run_frames(1);
  EXPECT_EQ(journal.events, (std::vector<std::string>{"c:Awake", "c:OnEnable"}));
  host.run_frames(1);
  EXPECT_EQ(journal.events, (std::vector<std::string>{"c:Awake", "c:OnEnable", "c:Start", "c:Update"}));
}

// At 60 frames a second 29 frames make about 0.483 seconds, still short of 0.5; the 30th reaches
// it.
TEST_F(WorldTest, DelayedCallFiresInTheFirstFrameThatReachesItsTime) {
  auto& recorder = world.create("a").add_component<Recorder>(journal, "a");
  recorder.invoke("Later", 0.5);
  host.run_frames(29);
  EXPECT_TRUE(recorder.is_invoking());
  host.run_frames(1);
  EXPECT_EQ(journal.events.back(), "a:Later");
  EXPECT_FALSE(recorder.is_invoking("Later"));
}

// Three waits of 0.2 seconds run side by side. One real second at scale zero ends only the
// real-time one; the routine on game time and the delayed call still have their full 0.2 seconds
// to go.
TEST_F(WorldTest, GameTimeStandsStillAtTimeScaleZeroWhileRealTimeRunsOn) {
  auto& recorder = world.create("a").add_component<Recorder>(journal, "a");
  bool game_done = false;
  bool real_done = false;
  recorder.invoke("Later", 0.2);
  recorder.start_routine(recorder.wait_then(0.2, false, &game_done));
  recorder.start_routine(recorder.wait_then(0.2, true, &real_done));
  world.clock().set_time_scale(0.0f);
  host.run_seconds(1.0);
  EXPECT_TRUE(real_done);
  EXPECT_FALSE(game_done);
  EXPECT_TRUE(recorder.is_invoking("Later"));
  world.clock().set_time_scale(1.0f);
  host.run_seconds(0.2);
  EXPECT_TRUE(game_done);
  EXPECT_EQ(journal.events.back(), "a:Later");
}

TEST_F(WorldTest, DestroyingAnObjectEndsItsRoutinesAndDelayedCallsAtTheEndOfTheFrame) {
  GameObject& object = world.create("a");
  auto& recorder = object.add_component<Recorder>(journal, "a");
  int frames = 0;
  recorder.start_routine(recorder.count_frames(&frames));
  // Due after six frames, but the object goes in the third. The ten extra frames later run well
  // past that time to show that the call was dropped and not just late.
  recorder.invoke("Later", 0.1);
  // The reference can be asked whether the object is alive after it is gone, when the plain C++
  // reference must not be used.
  const ObjRef ref = object.ref();
  host.run_frames(2);
  EXPECT_EQ(frames, 3);  // once at start, then once per frame
  world.destroy(object);
  EXPECT_TRUE(ref.alive());  // destruction waits for the end of the frame
  host.run_frames(1);        // the routine still resumes in this frame, before the object goes
  EXPECT_FALSE(ref.alive());
  EXPECT_EQ(world.running_routines(), 0u);
  EXPECT_EQ(world.pending_calls(), 0u);
  host.run_frames(10);
  EXPECT_EQ(frames, 4);
  EXPECT_EQ(std::count(journal.events.begin(), journal.events.end(), "a:Later"), 0);
  EXPECT_EQ(journal.events.back(), "a:OnDestroy");
}

TEST_F(WorldTest, DestroyingAParentTakesItsChildren) {
  GameObject& parent = world.create("parent");
  GameObject& child = world.create("child", &parent);
  child.add_component<Recorder>(journal, "child");
  const ObjRef child_ref = child.ref();
  world.destroy(parent);
  // Carries out the waiting destruction at once, without running a frame.
  world.flush_destroyed();
  EXPECT_FALSE(child_ref.alive());
  EXPECT_EQ(world.object_count(), 0u);
}

TEST_F(WorldTest, PlaceAfterMovesAChildAmongItsSiblingsOnly) {
  GameObject& parent = world.create("parent");
  GameObject& a = world.create("a", &parent);
  GameObject& b = world.create("b", &parent);
  GameObject& c = world.create("c", &parent);
  GameObject& stranger = world.create("stranger");
  // Joins the children's names in sibling order, so "acb" means a, then c, then b.
  const auto order = [&parent] {
    std::string names;
    for (const GameObject* child : parent.children()) names += child->name();
    return names;
  };
  c.place_after(a);
  EXPECT_EQ(order(), "acb");
  // From a, c, b the object a is taken out and put back behind b, which gives c, b, a.
  a.place_after(b);
  EXPECT_EQ(order(), "cba");
  a.place_after(a);
  EXPECT_EQ(order(), "cba");
  log::set_stderr(false);
  // Hides the fixture's capture of the same name and counts only what is logged from here on.
  LogCapture captured;
  // The stranger has no place among these siblings, so the order stays and one error is logged.
  b.place_after(stranger);
  log::set_stderr(true);
  EXPECT_EQ(order(), "cba");
  EXPECT_EQ(captured.count(LogLevel::Error), 1u);
}

TEST_F(WorldTest, MessagesReachEveryComponentThatPublishesTheName) {
  GameObject& object = world.create("a");
  object.add_component<Recorder>(journal, "one");
  object.add_component<Recorder>(journal, "two");
  // Drops the Awake and OnEnable notes, so that only the effect of the message remains to compare.
  // The receivers are expected in the order they were added.
  journal.events.clear();
  EXPECT_TRUE(world.send(object, "Move", Vec3(3, 0, 0)));
  EXPECT_EQ(journal.events, (std::vector<std::string>{"one:Move 3", "two:Move 3"}));
}

// A call by name that nothing answers is the sender's fault: one error line naming the message and
// the object. A notice offered to whoever takes it (the pool's spawn notices) stays silent.
TEST_F(WorldTest, MessageWithoutReceiverLogsOneErrorAndAnOfferStaysSilent) {
  GameObject& object = world.create("a");
  object.add_component<Recorder>(journal, "a");
  journal.events.clear();
  EXPECT_FALSE(world.send(object, "NoSuchOperation"));
  EXPECT_TRUE(journal.events.empty());
  EXPECT_EQ(captured.count(LogLevel::Error), 1u);
  EXPECT_TRUE(captured.contains(LogLevel::Error, "message \"NoSuchOperation\" to \"a\": nothing there answers it"));
  EXPECT_FALSE(world.offer(object, "NoSuchOperation"));
  EXPECT_EQ(captured.count(LogLevel::Error), 1u);

  const ObjRef ref = object.ref();
  world.destroy(object);
  world.flush_destroyed();
  // Sending through a reference to a destroyed object returns false and counts as a second error;
  // it does not crash.
  EXPECT_FALSE(world.send(ref, "Ping"));
  EXPECT_EQ(captured.count(LogLevel::Error), 2u);
}

// Move takes a Vec3 and gets a bool. The argument is not converted: the handler does not run, and
// the error names the message.
TEST_F(WorldTest, WrongArgumentTypeIsLoggedAndIgnored) {
  GameObject& object = world.create("a");
  object.add_component<Recorder>(journal, "a");
  journal.events.clear();
  world.send(object, "Move", true);
  EXPECT_TRUE(journal.events.empty());
  EXPECT_TRUE(captured.contains(LogLevel::Error, "\"Move\""));
}

TEST_F(WorldTest, DeactivationCallsOnDisableAndStopsRoutines) {
  GameObject& object = world.create("a");
  auto& recorder = object.add_component<Recorder>(journal, "a");
  int frames = 0;
  recorder.start_routine(recorder.count_frames(&frames));
  host.run_frames(1);
  object.set_active(false);
  EXPECT_EQ(journal.events.back(), "a:OnDisable");
  host.run_frames(3);
  // One count at the start and one in the single active frame; the three inactive frames add
  // nothing.
  EXPECT_EQ(frames, 2);
  EXPECT_EQ(std::count(journal.events.begin(), journal.events.end(), "a:Update"), 1);
  object.set_active(true);
  EXPECT_EQ(journal.events.back(), "a:OnEnable");
}

TEST_F(WorldTest, StopRoutineByNameAndCancelInvoke) {
  auto& recorder = world.create("a").add_component<Recorder>(journal, "a");
  int frames = 0;
  recorder.start_routine(recorder.count_frames(&frames), "Counter");
  recorder.invoke("Later", 0.05);
  recorder.stop_routine("Counter");
  // Without a name this drops the component's pending calls. Later was due after 0.05 seconds,
  // three frames, so ten frames would have shown it.
  recorder.cancel_invoke();
  host.run_frames(10);
  // The one count comes from starting the routine, before it was stopped.
  EXPECT_EQ(frames, 1);
  EXPECT_EQ(std::count(journal.events.begin(), journal.events.end(), "a:Later"), 0);
}

TEST_F(WorldTest, RoutineThatStopsItselfEndsAtItsNextWait) {
  struct SelfStopper : Component {
    int steps = 0;
    RoutineId id;
    Routine run() {
      for (;;) {
        ++steps;
        // The first step already runs inside start_routine, before the id has been stored, so the
        // routine can stop itself from the second step at the earliest. The call does not cut the
        // body short; it runs on to the wait and is not resumed from there.
        if (steps == 2) stop_routine(id);
        co_await next_frame();
      }
    }
  };
  auto& c = world.create("a").add_component<SelfStopper>();
  c.id = c.start_routine(c.run());
  host.run_frames(5);
  EXPECT_EQ(c.steps, 2);
  EXPECT_FALSE(c.is_running(c.id));
}

TEST_F(WorldTest, UntilResumesInTheFirstFrameThePredicateHolds) {
  struct Waiter : Component {
    bool flag = false;
    bool done = false;
    Routine run() {
      // The condition is asked again as frames go by. The flag changes between two frames, and the
      // very next one must let the routine go on.
      co_await until([this] { return flag; });
      done = true;
    }
  };
  auto& c = world.create("a").add_component<Waiter>();
  c.start_routine(c.run());
  host.run_frames(3);
  EXPECT_FALSE(c.done);
  c.flag = true;
  host.run_frames(1);
  EXPECT_TRUE(c.done);
}

// Both objects share the name and the tag, so creation order decides. Once the first is inactive,
// the same searches pass over it and find the second.
TEST_F(WorldTest, FindByTagAndNameSeeOnlyActiveObjectsInCreationOrder) {
  GameObject& first = world.create("board");
  first.set_tag("TileManager");
  GameObject& second = world.create("board");
  second.set_tag("TileManager");
  EXPECT_EQ(world.find_with_tag("TileManager"), &first);
  first.set_active(false);
  EXPECT_EQ(world.find_with_tag("TileManager"), &second);
  EXPECT_EQ(world.find("board"), &second);
  EXPECT_EQ(world.find_with_tag("Nobody"), nullptr);
}

TEST_F(WorldTest, DestroyAfterRemovesTheObjectLater) {
  GameObject& fx = world.create("FX_Birth");
  const ObjRef ref = fx.ref();
  world.destroy_after(fx, 1.0);
  // 59 frames are about 0.983 seconds, just short of the one second asked for.
  host.run_frames(59);
  EXPECT_TRUE(ref.alive());
  host.run_frames(1);
  EXPECT_FALSE(ref.alive());
}

TEST_F(WorldTest, LayersOutsideTheRangeAreRefused) {
  GameObject& object = world.create("a");
  object.set_layer(11);
  // A refused value leaves the layer as it was, at 11, and logs one error.
  object.set_layer(32);
  EXPECT_EQ(object.layer(), 11);
  EXPECT_EQ(captured.count(LogLevel::Error), 1u);
}

}  // namespace
