// The loading symbol's spin (see LoadingIcon.h).
#include "game/startup/LoadingIcon.h"

#include "platform/core/World.h"
#include "platform/tween/TweenSystem.h"

namespace game {

void LoadingIcon::Awake() {
  auto* tweens = world().find_service<platform::TweenSystem>();
  if (!tweens) return;
  // NOTE: the turn runs in real time and at an even pace: the loading screen also shows while
  // the game's time stands still, and a spinner that eases would seem to stutter.
  turn_ = tweens->rotate_by(object(), {0.0f, 0.0f, kDegreesPerSecond}, kTurnSeconds)
              .ease(platform::Ease::Linear)
              .loops(-1, platform::LoopType::Restart)
              .real_time()
              .paused();
}

void LoadingIcon::OnEnable() {
  if (auto* tweens = world().find_service<platform::TweenSystem>()) tweens->resume(turn_);
  spinning_ = true;
}

void LoadingIcon::OnDisable() {
  if (auto* tweens = world().find_service<platform::TweenSystem>()) tweens->pause(turn_);
  spinning_ = false;
}

}  // namespace game
