// The meeting-tile bounce.
#include "game/board/EndPointAnimation.h"

#include "game/state/GameAA.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Ui.h"

namespace game {

void EndPointAnimation::Awake() {
  publish("PlayEndPointAnimation", [this] { PlayEndPointAnimation(); });
}

void EndPointAnimation::Update() {
  // A board played again after its meeting (the shortest solution shown) bounces again.
  if (!GameManager::AA().theyMet) flag = false;
  if (GameManager::AA().theyMet && !flag) {
    flag = true;
    invoke([this] { PlayEndPointAnimation(); }, kDelaySeconds);
  }
}

void EndPointAnimation::PlayEndPointAnimation() {
  flag = true;
  // A bounce is motion for its own sake: with reduced motion the tile keeps still.
  if (const auto* ui = world().find_service<platform::Ui>(); ui && ui->reduced_motion()) return;
  platform::GameObject& tile = object();
  const platform::Vec3 scale = tile.local_scale();
  world()
      .service<platform::TweenSystem>()
      .scale_from(tile, platform::Vec3(scale.x, scale.y * kStretch, scale.z), kBounceSeconds)
      .ease(platform::Ease::InOutBounce);
}

}  // namespace game
