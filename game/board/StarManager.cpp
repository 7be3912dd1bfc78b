// The star pick-up.
#include "game/board/StarManager.h"

#include "game/audio/AudioManager.h"
#include "game/board/TileManager.h"
#include "game/state/GameAA.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"

namespace game {

void StarManager::Update() {
  if (taken_) return;
  const platform::Vec3 here = object().position();
  for (const platform::ObjRef& character : {TileManager::zada, TileManager::revu}) {
    const platform::GameObject* c = character.get();
    if (!c || glm::distance(c->position(), here) > kPickUpDistance) continue;
    taken_ = true;
    AudioManager::Play2D("Star", true);
    GameManager::AA().currentLevelStars += 1;
    world().destroy(object());
    return;
  }
  object().add_yaw(kTurnDegreesPerSecond * clock().delta());
}

}  // namespace game
