// The hint pick-up (see HintManager.h).
#include "game/level/HintManager.h"

#include "game/audio/AudioManager.h"
#include "game/board/TileManager.h"
#include "game/state/GameAA.h"
#include "platform/core/World.h"

namespace game {

void HintManager::Update() {
  if (taken_) return;
  const platform::Vec3 here = object().position();
  for (const platform::ObjRef& character : {TileManager::zada, TileManager::revu}) {
    const platform::GameObject* c = character.get();
    if (!c || glm::distance(c->position(), here) >= kReach) continue;
    // Taken once: the object goes at the end of the frame, and nothing more happens before.
    taken_ = true;
    AudioManager::Play2D("TakeHint", true);
    GameManager::AA().availableHints += 1;
    object().set_active(false);
    world().destroy(object());
    return;
  }
  object().add_yaw(kDegreesPerSecond * clock().delta());
}

}  // namespace game
