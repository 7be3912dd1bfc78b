// The current game-state record.
#include "game/state/GameAA.h"

namespace game {

// NOTE: constant-initialised, so it holds its defaults before any other static code can touch it;
// a standard library without constant-expression strings (the browser build's) initialises it at start-up.
#if defined(__cpp_lib_constexpr_string) && __cpp_lib_constexpr_string >= 201907L
constinit
#endif
    GameAA GameManager::aa{};

void ClearLevelFlags(GameAA& aa) {
  aa.isPathComplete = false;
  aa.theyMet = false;
  aa.isGameOver = false;
  aa.isPaused = false;
  aa.showWin = false;
  aa.theyCanMove = false;
  aa.isStarMode = false;
  aa.moves = 0;
  aa.isHintMode = false;
  aa.isDialogOn = false;
}

void StartProgressOver(GameAA& aa) {
  aa.levelProps.clear();
  aa.currentLevelID = 0;
  LevelProps first;
  first.id = 0;
  first.levelUnlock = true;
  aa.levelProps.push_back(first);
}

const Level* CurrentLevel(const GameAA& aa) {
  if (aa.currentLevelID < 0 || static_cast<std::size_t>(aa.currentLevelID) >= aa.levels.size()) return nullptr;
  return &aa.levels[static_cast<std::size_t>(aa.currentLevelID)];
}

}  // namespace game
