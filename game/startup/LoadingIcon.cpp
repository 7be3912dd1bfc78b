// The turning loading symbol (see LoadingIcon.h).
#include "game/startup/LoadingIcon.h"

#include "platform/core/World.h"
#include "platform/tween/TweenSystem.h"

namespace game {

void LoadingIcon::Start() {
  auto* tweens = world().find_service<platform::TweenSystem>();
  if (!tweens || made_) return;
  made_ = true;
  // Clockwise on screen, like most spinners. Real time: a loading screen over a paused game turns.
  turn_ = tweens->rotate_by(object(), platform::Vec3(0.0f, 0.0f, -kDegreesPerSecond), kTurnSeconds)
              .ease(platform::Ease::Linear)
              .loops(-1)
              .real_time()
              .paused(!is_active_and_enabled());
}

void LoadingIcon::OnEnable() {
  if (auto* tweens = world().find_service<platform::TweenSystem>(); tweens && made_) tweens->resume(turn_);
}

void LoadingIcon::OnDisable() {
  if (auto* tweens = world().find_service<platform::TweenSystem>(); tweens && made_) tweens->pause(turn_);
}

bool LoadingIcon::IsTurning() const {
  const auto* tweens = world().find_service<platform::TweenSystem>();
  return tweens && tweens->alive(turn_) && is_active_and_enabled();
}

}  // namespace game
