// The current game-state record.
#include "game/state/GameAA.h"

namespace game {

// NOTE: constant-initialised, so it holds its defaults before any other static code can touch it.
constinit GameAA GameManager::aa{};

}  // namespace game
