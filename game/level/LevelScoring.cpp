// The level controller's completion: the win panel, the stars, the medal, the best result, the
// next level unlocked and loaded.
#include "game/audio/AudioManager.h"
#include "game/board/TileManager.h"
#include "game/level/LevelsManager.h"
#include "game/level/ScoreRules.h"
#include "game/state/DataManager.h"
#include "game/state/GameAA.h"
#include "game/state/GuestPlay.h"
#include "platform/core/World.h"
#include "platform/device/Log.h"

#include <string>

namespace game {

void LevelsManager::ShowWinPanel() {
  GameAA& aa = GameManager::AA();
  // 1.
  isWinPanelShowed = true;
  // The play up to the win, for the replay the panel can save.
  if (const TileManager* board = tileManager.get()) winJournal_ = board->Journal();
  winMoves_ = aa.moves;
  // 2. Only the game time of this level scene, from its start to the win: adding the whole
  //    session's time at every win would count the earlier levels again each time.
  aa.playedTime += static_cast<float>(clock().game_time() - sceneStartTime_);
  // 3.
  Show(panels.win, true);
  PackageSlideIn(panels.win);
  const std::size_t id = static_cast<std::size_t>(aa.currentLevelID);
  if (aa.currentLevelID < 0 || id >= aa.levels.size() || id >= aa.levelProps.size()) {
    platform::log::error(
        "level {}: no catalogue entry or progress record for the won level ({} levels, {} records); the win is "
        "shown but not scored",
        aa.currentLevelID, aa.levels.size(), aa.levelProps.size());
    return;
  }
  const std::int32_t target = aa.levels[id].targetMoves;
  const std::int32_t moves = aa.moves;
  LevelProps& props = aa.levelProps[id];
  // 4.
  props.levelComplete = true;
  // 5. and 7.
  const int shown = StarsForWin(target, moves);
  for (std::size_t i = 0; i < stars.size(); ++i) Show(stars[i], static_cast<int>(i) < shown);
  props.stars = StoredStarsAfterWin(props.stars, shown);
  // 6.
  SetLabel(labels.winTargetMoves, std::to_string(target));
  for (const platform::ObjRef& star : stars)
    if (IsShown(star)) PackageSlideIn(star);
  // 8.
  SetLabel(labels.winTotalMoves, std::to_string(moves));
  // 9.
  const bool medal = EarnsMedal(target, moves);
  Show(panels.medal, medal);
  if (medal) ++aa.totalMedals;
  // 10.
  props.bestMoves = BestMovesAfterWin(props.bestMoves, moves);
  SetLabel(labels.winBestMoves, std::to_string(props.bestMoves));
  // 11.
  UnlockNextLevel();
  // The win is saved as soon as it is scored: the game may be closed on this panel (a window
  // closed, a phone ending the app) before the scene change saves it again.
  DataManager::Save();
}

void LevelsManager::UnlockNextLevel() {
  GameAA& aa = GameManager::AA();
  const int next = aa.currentLevelID + 1;
  if (next >= static_cast<int>(aa.levelProps.size())) {
    LevelProps unlocked;
    unlocked.id = next;
    unlocked.levelUnlock = true;
    // NOTE: appended at the end of the list, which is entry `next` only when every earlier level
    // has a record, as the unlocking order keeps it.
    aa.levelProps.push_back(unlocked);
  } else {
    aa.levelProps[static_cast<std::size_t>(next)].levelUnlock = true;
  }
}

void LevelsManager::LoadNextLevel() {
  // A second request while the change is under way would skip a level.
  if (isLoading) return;
  PlayClick();
  GameAA& aa = GameManager::AA();
  std::string scene;
  if (GuestPlay::Active()) {
    // One of the player's own levels leads back where it came from, not on through the catalogue.
    scene = GuestPlay::ReturnScene();
  } else if (aa.currentLevelID + 1 >= static_cast<int>(aa.levels.size())) {
    scene = std::string(kFinalScene);
  } else {
    ++aa.currentLevelID;
    scene = std::string(scene_of(aa.levels[static_cast<std::size_t>(aa.currentLevelID)].name));
  }
  LoadScene(std::move(scene));
}

}  // namespace game
