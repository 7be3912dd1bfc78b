// The level controller's second way to take a hint (no board reset, no hand) and the standalone
// video offer.
#include "game/audio/AudioManager.h"
#include "game/level/LevelsManager.h"
#include "game/services/AdsManager.h"
#include "game/state/GameAA.h"
#include "platform/core/World.h"

namespace game {

namespace {
constexpr double kHint2TopPanelDelay = 0.25;
}  // namespace

void LevelsManager::Hint2() {
  GameAA& aa = GameManager::AA();
  if (aa.availableHints <= 0) return;
  AudioManager::Play2D("Hint", true);
  if (IsShown(panels.hint)) {
    // NOTE: taken from the hint offer, whose opening stopped game time, the delayed call below
    // would never come and the level would stay frozen; play goes on as it does with Hint.
    SetTimeScale(1.0f);
  }
  SlideOut(AnimationUnder(panels.hint));
  if (IsShown(panels.ad)) SlideOut(AnimationUnder(panels.ad));
  invoke("ShowTopPanel", kHint2TopPanelDelay);
  --aa.availableHints;
  aa.isHintMode = true;
  aa.currentHintID = 0;
}

void LevelsManager::ShowAdPanel() {
  GameAA& aa = GameManager::AA();
  if (aa.isPaused || isLoading || !AdsManager::isAdAvailable) return;
  aa.isPaused = true;
  SetTimeScale(0.0f);
  currentPanel = panels.hint;
  PlaceVideoOffer({}, {});
  Show(panels.top, false);
  Show(panels.bottom, false);
  Show(panels.ad, true);
  Show(buttons.adClose.object(), true);
  SlideIn(AnimationUnder(panels.ad));
}

}  // namespace game
