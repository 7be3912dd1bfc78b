// The character's animation driver: turns the state the movement code asks for into triggers of
// the character's animation controller, once per change.
#pragma once

#include "game/state/Enums.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Animator;
}

namespace game {

class PlayerController;

class PlayerAnimatorController : public platform::Component {
 public:
  PlayerType type = PlayerType::Zada;
  platform::Ref<platform::Animator> animator;
  PlayerStateToAnimation actualState = PlayerStateToAnimation::Idle;
  platform::Ref<PlayerController> playerController;

  void Start() override;
  void Update() override;

  void ZadaAnimation(PlayerStateToAnimation state);
  void ResetState();
};

}  // namespace game
