// The meeting-tile bounce.
#include "game/board/EndPointAnimation.h"

#include "game/state/GameAA.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/tween/TweenSystem.h"

namespace game {

void EndPointAnimation::Awake() {
  publish("PlayEndPointAnimation", [this] { PlayEndPointAnimation(); });
}

void EndPointAnimation::Update() {
  if (GameManager::AA().theyMet && !flag) {
    flag = true;
    invoke([this] { PlayEndPointAnimation(); }, kDelaySeconds);
  }
}

void EndPointAnimation::PlayEndPointAnimation() {
  flag = true;
  platform::GameObject& tile = object();
  const platform::Vec3 scale = tile.local_scale();
  world()
      .service<platform::TweenSystem>()
      .scale_from(tile, platform::Vec3(scale.x, scale.y * kStretch, scale.z), kBounceSeconds)
      .ease(platform::Ease::InOutBounce);
}

}  // namespace game
