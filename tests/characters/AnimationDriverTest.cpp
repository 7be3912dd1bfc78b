// The animation driver: which triggers each character state fires, once per change.
#include "game/characters/PlayerAnimatorController.h"
#include "platform/animation/Animator.h"
#include "platform/audio/RecordingBackend.h"
#include "platform/core/World.h"
#include "platform/host/HeadlessHost.h"
#include "tests/board/SessionFixture.h"

#include <gtest/gtest.h>

using game::PlayerStateToAnimation;
using Triggers = std::vector<std::string>;

namespace {

// Checks which triggers the animation driver fires, first with the driver alone and then through a
// played session. Driven builds a new world with one object holding an Animator and a driver, and
// points the driver at that animator by hand. The table test calls ZadaAnimation directly, while
// the in-play tests open a level and let a swipe or plain waiting change the state. Both read the
// animator's trigger history, which grows until clear_history, so it is emptied before each
// stretch that is measured.
struct Driven {
  platform::World world;
  platform::Animator* animator = nullptr;
  game::PlayerAnimatorController* driver = nullptr;

  Driven() {
    platform::GameObject& o = world.create("Zada");
    animator = &o.add_component<platform::Animator>();
    driver = &o.add_component<game::PlayerAnimatorController>();
    driver->animator = animator->ref_as(animator);
  }
};

TEST(AnimationDriver, EachStateFiresItsTriggerAfterTheResetToIdle) {
  struct Row {
    PlayerStateToAnimation state;
    Triggers fired;
  };
  const Row table[] = {
      {PlayerStateToAnimation::Happy, {"Idle", "Happy"}},
      {PlayerStateToAnimation::Unhappy, {"Idle", "Unhappy"}},
      {PlayerStateToAnimation::Simple, {"Idle", "Simple"}},
      // Steps are named in the character's own frame: it faces +x.
      {PlayerStateToAnimation::Left, {"Idle", "Backward"}},
      {PlayerStateToAnimation::Right, {"Idle", "Forward"}},
      {PlayerStateToAnimation::Forward, {"Idle", "Right"}},
      {PlayerStateToAnimation::Backward, {"Idle", "Left"}},
      {PlayerStateToAnimation::Init, {"Idle", "Init"}},
      {PlayerStateToAnimation::Fall, {"Idle", "Fall"}},
      {PlayerStateToAnimation::Win, {"Idle", "Win"}},
      {PlayerStateToAnimation::Cheerful, {"Idle", "Cheerful"}},
      {PlayerStateToAnimation::Idle3, {}},
  };
  for (const Row& row : table) {
    SCOPED_TRACE(game::enum_name(row.state));
    Driven d;
    // Both values start away from what is expected later, so finding 1 and 0 after the call proves
    // that the state change reset them.
    d.animator->set_speed(2.0f);
    d.animator->set_float("Speed", 3.0f);
    d.driver->ZadaAnimation(row.state);
    EXPECT_EQ(d.animator->fired_triggers(), row.fired);
    EXPECT_EQ(d.driver->actualState, row.state);
    // Idle3 fires nothing, so its row makes no claim about the speed.
    if (!row.fired.empty()) {
      EXPECT_EQ(d.animator->speed(), 1.0f);
      EXPECT_EQ(d.animator->get_float("Speed"), 0.0f);
    }
    d.animator->clear_history();
    d.driver->ZadaAnimation(row.state);  // held: applied once only
    EXPECT_TRUE(d.animator->fired_triggers().empty());
    // The history is still empty here, so the single Idle comes from this call alone, even when
    // the state left was Idle3.
    d.driver->ZadaAnimation(PlayerStateToAnimation::Idle);
    EXPECT_EQ(d.animator->fired_triggers(), Triggers{"Idle"});
  }
}

class AnimationDriverInPlay : public board_test::SessionFixture {};

TEST_F(AnimationDriverInPlay, AStepLeftWalksBackwardsThenIdlesOnce) {
  open("walk_left.json");
  auto* animator = zada().object().get_component<platform::Animator>();
  animator->clear_history();
  session->swipe(game::MoveDir::Left);
  session->wait(0.5);
  // The first Idle and Backward come from the change to Left, the last Idle from the return once
  // the step is over.
  EXPECT_EQ(animator->fired_triggers(), (Triggers{"Idle", "Backward", "Idle"}));
  EXPECT_EQ(animator->state(), "Idle");
}

// A chatter state lasts one frame and the state returns to Idle in between, so two chatters of
// the same kind fire their trigger twice.
TEST_F(AnimationDriverInPlay, EveryChatterFiresItsTrigger) {
  open("walk_left.json");
  auto* animator = zada().object().get_component<platform::Animator>();
  animator->clear_history();
  // Sounds and triggers are cleared at the same moment, so both counts cover the same 100 seconds.
  session->recording().clear();
  session->wait(100.0);
  const auto sounds = session->sounds();
  const auto& fired = animator->fired_triggers();
  EXPECT_EQ(board_test::count_of(fired, "Happy"), board_test::count_of(sounds, "DinDinDore"));
  EXPECT_EQ(board_test::count_of(fired, "Unhappy"), board_test::count_of(sounds, "BlblblDore"));
  // Without this floor the two comparisons above would also hold at zero against zero.
  EXPECT_GE(board_test::count_of(fired, "Happy"), 2u);
}

}  // namespace
