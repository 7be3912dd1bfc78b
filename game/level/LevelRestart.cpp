// The level controller's game over and restarts: the game-over panel after a fall, the restart in
// place and by reloading the scene, and the reset of all level progress.
#include "game/board/TileManager.h"
#include "game/level/LevelsManager.h"
#include "game/level/PanelStack.h"
#include "game/services/AdsManager.h"
#include "game/state/DataManager.h"
#include "game/state/GameAA.h"
#include "platform/core/World.h"
#include "platform/scene/Scenes.h"
#include "platform/ui/Button.h"

#include <string>

namespace game {

void LevelsManager::InitGameOver() {
  isGameOverPanelShowed = true;
  invoke("ShowGameOverPanel", kGameOverPanelDelay);
}

void LevelsManager::ShowGameOverPanel() {
  const GameAA& aa = GameManager::AA();
  PlaceVideoOffer(AdsManager::isAdAvailable ? panels.gameOver : platform::ObjRef{}, panels.gameOver);
  Show(panels.gameOver, true);
  SlideIn(AnimationUnder(panels.gameOver));
  SetLabel(labels.goAvailableHints, std::to_string(aa.availableHints));
  const bool haveHints = aa.availableHints > 0;
  SetButton(buttons.goHint, haveHints ? icons.hint2On : icons.hint2Off, haveHints);
  if (AdsManager::isAdAvailable) {
    Show(panels.ad, true);
    Show(buttons.adClose.object(), false);
    SlideIn(AnimationUnder(panels.ad));
  }
}

void LevelsManager::Restart(bool flag) {
  // The shortest solution plays on: the board is not the player's until it is over (a reload of
  // the scene ends it, as any scene change does).
  if (flag && watching_) return;
  PlayClick();
  GameAA& aa = GameManager::AA();
  aa.isHintMode = false;
  aa.currentHintID = 0;
  if (!flag) {
    auto* scenes = world().find_service<platform::Scenes>();
    LoadScene(scenes ? scenes->active_name() : std::string());
    return;
  }
  // In place.
  if (platform::Button* hint = buttons.hint.get()) hint->set_interactable(true);
  Show(panels.stageLevel, false);
  // A stage banner still waiting for the strip waits no more: it comes again after the restart.
  if (PanelStack* stack = Panels(); stack && panels.stageLevel) stack->withdraw(*panels.stageLevel.get());
  Show(panels.top, false);
  Show(panels.bottom, false);
  aa.isHintMode = false;
  // A restart pressed as a character falls (the bar still on screen, the game-over panel not up
  // yet) starts the level over: no game over is left pending with its panel called off below.
  aa.isGameOver = false;
  isGameOverPanelShowed = false;
  DataManager::Save();
  if (TileManager* board = tileManager.get()) board->ResetTile();
  cancel_invoke();
  Resume();
  ++gameRestarts;
  if (gameRestarts < restartsToShowHint) {
    invoke("ShowStageLevel", kRestartBannerDelay);
  } else {
    invoke("ShowHintPanel", kHintPanelDelay);
  }
}

void LevelsManager::ResetProgress() {
  GameAA& aa = GameManager::AA();
  StartProgressOver(aa);
  SetTimeScale(1.0f);
  aa.isPaused = false;
  Restart(false);
}

}  // namespace game
