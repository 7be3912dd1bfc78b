// The hint hand's manager (see HandNewManager.h).
#include "game/level/HandNewManager.h"

#include "platform/core/World.h"

namespace game {

void HandNewManager::MoveHand() {
  if (platform::GameObject* shown = hand.get()) shown->set_active(false);
}

}  // namespace game
