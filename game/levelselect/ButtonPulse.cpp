// The current level's pulse (see ButtonPulse.h).
#include "game/levelselect/ButtonPulse.h"

#include "platform/core/World.h"
#include "platform/ui/Ui.h"

#include <cmath>
#include <numbers>

namespace game {

void ButtonPulse::Update() {
  if (!(period > 0.0f)) return;
  // With reduced motion the button holds the middle of its swell: still marked, never moving.
  if (const auto* ui = world().find_service<platform::Ui>(); ui && ui->reduced_motion()) {
    const float s = 1.0f + amplitude * 0.5f;
    object().set_local_scale({s, s, object().local_scale().z});
    return;
  }
  phase_ = std::fmod(phase_ + clock().real_delta(), period);
  // 0 → 1 → 0 over one period, so the button starts and ends each pulse at its own size.
  const float swell = 0.5f - 0.5f * std::cos(2.0f * std::numbers::pi_v<float> * phase_ / period);
  const float s = 1.0f + amplitude * swell;
  object().set_local_scale({s, s, object().local_scale().z});
}

}  // namespace game
