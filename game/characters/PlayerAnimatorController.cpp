// The animation driver's table from character states to animation triggers.
#include "game/characters/PlayerAnimatorController.h"

#include "game/characters/PlayerController.h"
#include "platform/animation/Animator.h"
#include "platform/core/World.h"

#include <string_view>

namespace game {

namespace {
// The trigger fired for a state after the reset to idle; empty: the state fires nothing more.
// The step triggers are named in the character's own frame: it faces +x, so a step along -x is a
// walk backwards and the steps along +z and -z are walks to its right and left.
std::string_view trigger_of(PlayerStateToAnimation state) {
  switch (state) {
    case PlayerStateToAnimation::Happy:
      return "Happy";
    case PlayerStateToAnimation::Unhappy:
      return "Unhappy";
    case PlayerStateToAnimation::Simple:
      return "Simple";
    case PlayerStateToAnimation::Left:
      return "Backward";
    case PlayerStateToAnimation::Right:
      return "Forward";
    case PlayerStateToAnimation::Forward:
      return "Right";
    case PlayerStateToAnimation::Backward:
      return "Left";
    case PlayerStateToAnimation::Init:
      return "Init";
    case PlayerStateToAnimation::Fall:
      return "Fall";
    case PlayerStateToAnimation::Win:
      return "Win";
    case PlayerStateToAnimation::Cheerful:
      return "Cheerful";
    case PlayerStateToAnimation::Idle:
    case PlayerStateToAnimation::Idle3:
      break;
  }
  return {};
}
}  // namespace

void PlayerAnimatorController::Start() {
  if (auto* movement = object().get_component<PlayerController>()) playerController = ref_as(movement);
  if (!animator)
    if (auto* own = object().get_component<platform::Animator>()) animator = own->ref_as(own);
}

void PlayerAnimatorController::Update() {
  if (const PlayerController* movement = playerController.get()) ZadaAnimation(movement->playerStateToAnimation);
}

void PlayerAnimatorController::ZadaAnimation(PlayerStateToAnimation state) {
  if (state == actualState) return;
  if (state != PlayerStateToAnimation::Idle3) {
    ResetState();
    const std::string_view trigger = trigger_of(state);
    if (!trigger.empty())
      if (platform::Animator* a = animator.get()) a->set_trigger(trigger);
  }
  actualState = state;
}

void PlayerAnimatorController::ResetState() {
  platform::Animator* a = animator.get();
  if (!a) return;
  a->set_speed(1.0f);
  a->set_float("Speed", 0.0f);
  a->set_trigger("Idle");
}

}  // namespace game
