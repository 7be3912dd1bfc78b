// Trigger transitions, parameters and playback speed of the animation controller model.
#include "platform/animation/Animator.h"
#include "platform/core/World.h"
#include "platform/host/HeadlessHost.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// A transition whose first argument is empty matches from whatever state is current. A trigger
// with no match leaves the state alone, yet fired_triggers still logs it, so five set_trigger
// calls leave five entries although two of them change nothing.
TEST(Animator, TriggersFollowTransitionsFromTheStateOrFromAnyState) {
  World world;
  auto& animator = world.create("character").add_component<Animator>();
  animator.set_initial_state("Idle");
  animator.add_transition("Idle", "Forward", "Walk");
  animator.add_transition("", "Idle", "Idle");
  animator.add_transition("", "Fall", "Falling");

  animator.set_trigger("Forward");
  EXPECT_EQ(animator.state(), "Walk");
  animator.set_trigger("Forward");  // no transition from Walk on Forward
  EXPECT_EQ(animator.state(), "Walk");
  animator.set_trigger("Idle");
  EXPECT_EQ(animator.state(), "Idle");
  animator.set_trigger("Fall");
  EXPECT_EQ(animator.state(), "Falling");
  animator.set_trigger("Unknown");
  EXPECT_EQ(animator.state(), "Falling");
  EXPECT_EQ(animator.fired_triggers(), (std::vector<std::string>{"Forward", "Forward", "Idle", "Fall", "Unknown"}));
}

// State time grows by game time multiplied by playback speed: 60 frames are one second, and at
// speed 0.5 that gives 0.5. The float parameter called "Speed" is stored data only; its 2.0 does
// not touch the clock.
TEST(Animator, StateTimeFollowsGameTimeAndPlaybackSpeed) {
  World world;
  HeadlessHost host(world);
  auto& animator = world.create("character").add_component<Animator>();
  animator.set_initial_state("Idle");
  animator.set_speed(0.5f);
  animator.set_float("Speed", 2.0f);
  host.run_frames(60);
  EXPECT_NEAR(animator.state_time(), 0.5f, 1e-4f);
  EXPECT_FLOAT_EQ(animator.get_float("Speed"), 2.0f);
  EXPECT_FLOAT_EQ(animator.get_float("Missing"), 0.0f);
}

}  // namespace
