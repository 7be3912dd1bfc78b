// The level controller's hint and video-offer operations and its menus: opening and closing the
// menu panels, the settings toggles and the language switch.
#include "game/audio/AudioManager.h"
#include "game/board/TileManager.h"
#include "game/level/HandNewManager.h"
#include "game/level/LevelSceneMenus.h"
#include "game/level/LevelsManager.h"
#include "game/services/AdsManager.h"
#include "game/startup/UIAnimation.h"
#include "game/state/GameAA.h"
#include "platform/core/World.h"
#include "platform/device/Device.h"
#include "platform/device/Settings.h"
#include "platform/render/Light.h"
#include "platform/text/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

#include <array>
#include <string>

namespace game {

namespace {

constexpr std::string_view kHintPanelName = "HintPanel";
// NOTE: the button goes through all eleven languages of the tables, not the first four alone: a
// player whose device picked Japanese or Arabic can come back to it.
constexpr const auto& kLanguages = kLanguageCycle;

// Index of `language` in the cycle; English (0) for none or a text outside it.
std::size_t language_index(const std::optional<std::string>& language) {
  if (!language) return 0;
  for (std::size_t i = 0; i < kLanguages.size(); ++i)
    if (kLanguages[i] == *language) return i;
  return 0;
}

bool in_cycle(const std::optional<std::string>& language) {
  if (!language) return false;
  for (std::string_view name : kLanguages)
    if (name == *language) return true;
  return false;
}

}  // namespace

// --- Hints and the video offer ---------------------------------------------------------------

void LevelsManager::Hint() {
  GameAA& aa = GameManager::AA();
  if (aa.isHintMode || aa.availableHints < 1 || watching_) return;
  --aa.availableHints;
  aa.isHintMode = true;
  aa.currentHintID = 0;
  aa.isGameOver = false;
  isGameOverPanelShowed = false;
  // A hint taken in the moment of a fall, before the game-over panel came up, calls the panel off.
  cancel_invoke("ShowGameOverPanel");
  aa.isPathComplete = false;
  if (IsShown(panels.gameOver)) {
    SlideOut(AnimationUnder(panels.gameOver));
    invoke("ShowMenu", kCloseMenuDelay);
  } else if (IsShown(panels.hint)) {
    SetTimeScale(1.0f);
    aa.isPaused = false;
    SlideOut(AnimationUnder(panels.hint));
    invoke("ShowMenu", kCloseMenuDelay);
  }
  if (IsShown(panels.ad)) SlideOut(AnimationUnder(panels.ad));
  AudioManager::Play2D("Hint", true);
  if (aa.moves > 0)
    if (TileManager* board = tileManager.get()) board->ResetTile();
  if (HandNewManager* hand = handNew.get()) hand->MoveHand();
}

void LevelsManager::ShowHintPanel() {
  GameAA& aa = GameManager::AA();
  // An offer that comes due while the scene changes (a restart's delayed offer, then Next at once)
  // would stop the game time the change waits on, and leave the loading screen up for good.
  if (aa.isPaused || isLoading) return;
  aa.isPaused = true;
  SetTimeScale(0.0f);
  currentPanel = panels.hint;
  PlaceVideoOffer(AdsManager::isAdAvailable ? panels.hint : platform::ObjRef{}, panels.hint);
  SlideOut(AnimationUnder(panels.top));
  SlideOut(AnimationUnder(panels.bottom));
  Show(panels.hint, true);
  SlideIn(AnimationUnder(panels.hint));
  SetLabel(labels.hintAvailableHints, std::to_string(aa.availableHints));
  if (aa.availableHints <= 0) SetButton(buttons.hint2, icons.hint2Off, false);
  if (AdsManager::isAdAvailable) {
    Show(panels.ad, true);
    Show(buttons.adClose.object(), false);
    SlideIn(AnimationUnder(panels.ad));
  }
}

void LevelsManager::CloseAdPanel() {
  PlayClick();
  SlideOut(AnimationUnder(panels.ad));
  // The standalone offer (ShowAdPanel) stopped game time, and neither this nor ShowTopPanel would
  // start it again: the heads-up bars' delayed call below would never come and the level would
  // stay frozen. Closing the offer lets time run again.
  SetTimeScale(1.0f);
  invoke("ShowTopPanel", kTopPanelDelay);
}

// --- Menus -------------------------------------------------------------------------------------

void LevelsManager::OpenPanel(std::string_view panel) {
  PlayClick();
  Show(panels.pause, false);
  if (panel == "LevelSelect") {
    Show(panels.levelSelect, true);
    SlideIn(AnimationUnder(panels.levelSelect));
  } else if (panel == "Settings") {
    SetSettings();
    Show(panels.settings, true);
    SlideIn(AnimationUnder(panels.settings));
  } else if (panel == "Credits") {
    Show(panels.credits, true);
    SlideIn(OwnAnimation(panels.credits));
  } else if (panel == "Rate") {
    Show(panels.rate, true);
    SlideIn(OwnAnimation(panels.rate));
  } else if (panel == "ResetProgress") {
    Show(panels.resetProgress, true);
    SlideIn(OwnAnimation(panels.resetProgress));
  }
}

void LevelsManager::ClosePanel(platform::ObjRef panel) {
  SetTimeScale(1.0f);
  PlayClick();
  if (UIAnimation* own = OwnAnimation(panel)) {
    own->MoveOut();
  } else if (UIAnimation* under = AnimationUnder(panel)) {
    under->MoveOut();
  } else {
    PackageSlideOut(panel);
  }
  if (const platform::GameObject* p = panel.get(); p && p->name() == kHintPanelName) {
    gameRestarts = 0;
    if (IsShown(panels.ad)) SlideOut(AnimationUnder(panels.ad));
  }
  GameManager::AA().isPaused = false;
  invoke("ShowMenu", kCloseMenuDelay);
}

void LevelsManager::RateGame() {
  PlayClick();
  const auto* settings = world().find_service<platform::Settings>();
  if (auto* device = world().find_service<platform::Device>(); device && settings && HasStorePage())
    device->open_url(settings->text(platform::setting::kStorePage));
  ClosePanel(panels.rate);
}

bool LevelsManager::HasStorePage() const {
  const auto* settings = world().find_service<platform::Settings>();
  return settings && !settings->text(platform::setting::kStorePage).empty();
}

// --- Settings ----------------------------------------------------------------------------------

void LevelsManager::SetSettings() {
  const GameAA& aa = GameManager::AA();
  const auto picture = [](const ButtonRef& button, const std::string& name) {
    if (platform::Button* b = button.get())
      if (platform::Image* image = b->image()) image->set_picture(name);
  };
  picture(buttons.music, aa.sfxOnOff ? icons.on : icons.off);
  picture(buttons.dialogs, aa.dialogsOnOff ? icons.on : icons.off);
  picture(buttons.shadow, aa.shadowOnOff ? icons.on : icons.off);
  const std::size_t flag = language_index(aa.language);
  if (flag < flags.size()) picture(buttons.language, flags[flag]);
}

void LevelsManager::MusicOnOff() {
  PlayClick();
  GameAA& aa = GameManager::AA();
  aa.sfxOnOff = !aa.sfxOnOff;
  SetButton(buttons.music, aa.sfxOnOff ? icons.on : icons.off, true);
}

void LevelsManager::DialogsOnOff() {
  PlayClick();
  GameAA& aa = GameManager::AA();
  aa.dialogsOnOff = !aa.dialogsOnOff;
  SetButton(buttons.dialogs, aa.dialogsOnOff ? icons.on : icons.off, true);
}

void LevelsManager::ShadowOnOff() {
  PlayClick();
  GameAA& aa = GameManager::AA();
  aa.shadowOnOff = !aa.shadowOnOff;
  if (platform::Button* b = buttons.shadow.get())
    if (platform::Image* image = b->image()) image->set_picture(aa.shadowOnOff ? icons.on : icons.off);
  if (platform::GameObject* light = world().find_with_tag("Light"))
    if (auto* l = light->get_component<platform::Light>())
      l->set_shadows(aa.shadowOnOff ? platform::ShadowMode::Hard : platform::ShadowMode::None);
}

void LevelsManager::SetLanguage() {
  PlayClick();
  GameAA& aa = GameManager::AA();
  const std::size_t next = in_cycle(aa.language) ? (language_index(aa.language) + 1) % kLanguages.size() : 0;
  aa.language = std::string(kLanguages[next]);
  if (next < flags.size())
    if (platform::Button* b = buttons.language.get())
      if (platform::Image* image = b->image()) image->set_picture(flags[next]);
  if (auto* text = world().find_service<platform::Localization>()) text->set_language(kLanguages[next]);
}

}  // namespace game
