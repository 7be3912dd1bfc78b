// The level controller's per-frame watch: back key, win and fall, heads-up display and frame-rate
// average; pause, resume, loss of focus, ShowTopPanel; the low frame-rate watch and its warning.
#include "game/audio/AudioManager.h"
#include "game/level/AccessPanel.h"
#include "game/level/AccountPanel.h"
#include "game/level/ControlsPanel.h"
#include "game/level/LevelsManager.h"
#include "game/level/PanelStack.h"
#include "game/services/ServicePanels.h"
#include "game/startup/UIAnimation.h"
#include "game/state/GameAA.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"

#include <string>

namespace game {

void LevelsManager::Update() {
  GameAA& aa = GameManager::AA();
  // 1. The back key, and the shortcut keys of a keyboard or gamepad.
  if (!isLoading)
    if (const auto* input = world().find_service<platform::Input>()) {
      if (input->back_pressed()) BackKey();
      for (std::size_t i = 0; i < platform::kShortcutCount; ++i)
        if (const auto key = static_cast<platform::Shortcut>(i); input->shortcut_pressed(key)) AnswerShortcut(key);
    }
  // 2. Once the characters have met, the bars stay hidden.
  if (aa.theyMet) {
    Show(panels.top, false);
    Show(panels.bottom, false);
  }
  // The closing scene asked for the shortest solution: it plays once the level is ready.
  if (watchWhenStarted_ && started_ && BoardReady()) {
    watchWhenStarted_ = false;
    StartWatching(true);
  }
  // 3.
  if (aa.showWin && !isWinPanelShowed) {
    ShowWinPanel();
  } else if (aa.isGameOver && !isGameOverPanelShowed && !aa.showWin) {
    InitGameOver();
  } else {
    RefreshHud();
  }
}

void LevelsManager::BackKey() {
  // Before the start-up is over the buttons are not wired: a pause now could not be resumed from
  // its panel (and a pause would hold the start-up's game-clock wait for good).
  if (isLoading || !started_) return;
  if (CloseTopSheet()) return;
  GameAA& aa = GameManager::AA();
  // The top panel answers (with its children it is the top family); without a panel stack every
  // shown panel is asked in turn.
  const PanelStack* stack = Panels();
  const platform::GameObject* top = stack ? stack->top_family_root() : nullptr;
  const auto up = [stack, top](const platform::ObjRef& panel) {
    return stack ? (top && top == panel.get()) : IsShown(panel);
  };
  // NOTE: a fall may land in the frame of a pause (the pause first, then the step's end), so the
  // menus and the pause answer the back key whether or not the level is lost; the level's own
  // panels (win, the video offer beside the game-over panel) and a new pause do not.
  if (panels.warning && up(panels.warning)) {
    CloseWarning();
  } else if (up(panels.hint)) {
    ClosePanel(panels.hint);
  } else if (!aa.isGameOver && up(panels.win)) {
    LoadNextLevel();
  } else if (!aa.isGameOver && up(panels.ad)) {
    CloseAdPanel();
  } else if (up(panels.levelSelect)) {
    ClosePanel(panels.levelSelect);
  } else if (up(panels.settings)) {
    ClosePanel(panels.settings);
  } else if (up(panels.credits)) {
    ClosePanel(panels.credits);
  } else if (up(panels.rate)) {
    ClosePanel(panels.rate);
  } else if (up(panels.resetProgress)) {
    // Back on the reset confirmation is its Cancel: the progress stays, and so does the game.
    ClosePanel(panels.resetProgress);
  } else if (aa.isPaused) {
    Resume();
  } else if (!aa.isGameOver) {
    Pause();
  }
}

bool LevelsManager::CloseTopSheet() {
  if (auto* screens = world().find_component<GamesPanel>(); screens && screens->shown()) {
    screens->Close();
    return true;
  }
  const platform::GameObject* settings = panels.settings.get();
  if (!settings) return false;
  if (IsShown(panels.account))
    if (auto* account = settings->get_component<AccountPanel>()) {
      account->Close();
      return true;
    }
  if (IsShown(panels.access))
    if (auto* access = settings->get_component<AccessPanel>()) {
      access->Close();
      return true;
    }
  if (IsShown(panels.controls))
    if (auto* keys = settings->get_component<ControlsPanel>()) {
      keys->Close();
      return true;
    }
  return false;
}

void LevelsManager::RefreshHud() {
  const GameAA& aa = GameManager::AA();
  const bool haveHints = aa.availableHints > 0;
  SetButton(buttons.hint2, haveHints ? icons.hint2On : icons.hint2Off, haveHints);
  SetButton(buttons.goHint, haveHints ? icons.hint2On : icons.hint2Off, haveHints);
  SetLabel(labels.hintAvailableHints, std::to_string(aa.availableHints));
  SetLabel(labels.goAvailableHints, std::to_string(aa.availableHints));
  if (aa.isGameOver) {
    Show(panels.stageLevel, false);
    Show(panels.top, false);
    Show(panels.bottom, false);
    Show(panels.warning, false);
    return;
  }
  SetLabel(labels.currentMoves, std::to_string(aa.moves));
  SetLabel(labels.availableHints, std::to_string(aa.availableHints));
  RefreshPlayButtons();
  if (platform::Button* hint = buttons.hint.get()) {
    // The picture changes only when the state does.
    if (aa.isHintMode && hint->interactable()) {
      SetButton(buttons.hint, icons.hintOff, false);
    } else if (!aa.isHintMode && !hint->interactable()) {
      SetButton(buttons.hint, icons.hintOn, true);
    }
  }
  CountFrame();
}

void LevelsManager::CountFrame() {
  const float scale = clock().time_scale();
  const float seconds = clock().real_delta();
  // Only frames at normal speed count; the rate is the scale over the frame's duration.
  if (scale != 1.0f || !(seconds > 0.0f)) return;
  accum += scale / seconds;
  ++frames;
}

void LevelsManager::Pause() {
  // A lost level is not paused (as a lost focus does not pause it): the pause button pressed in the
  // frame of a fall would hold the game-over panel back behind the pause panel.
  if (GameManager::AA().isGameOver) return;
  GameManager::AA().isPaused = true;
  SetTimeScale(0.0f);
  HideAll();
  SlideOut(AnimationUnder(panels.top));
  SlideOut(AnimationUnder(panels.bottom));
  Show(panels.pause, true);
  SlideIn(OwnAnimation(panels.pause));
}

void LevelsManager::Resume() {
  PlayClick();
  SetTimeScale(1.0f);
  GameManager::AA().isPaused = false;
  if (IsShown(panels.pause)) SlideOut(OwnAnimation(panels.pause));
  invoke("ShowMenu", kResumeMenuDelay);
}

void LevelsManager::OnFocusChanged(bool hasFocus) {
  if (!started_) {
    pauseWhenStarted_ = !hasFocus;  // see BackKey: the pause waits for the start-up's end
    return;
  }
  if (hasFocus) return;
  const GameAA& aa = GameManager::AA();
  if (!aa.isPaused && !aa.isGameOver && !IsShown(panels.win) && !isLoading) Pause();
}

void LevelsManager::ShowTopPanel() {
  Show(currentPanel, false);
  Show(panels.ad, false);
  Show(panels.gameOver, false);
  Show(panels.top, true);
  Show(panels.bottom, true);
  // Shown where they rest: bars that were sent away come straight back.
  for (const platform::ObjRef* bar : {&panels.top, &panels.bottom})
    if (UIAnimation* slide = AnimationUnder(*bar)) slide->SnapIn();
  GameManager::AA().isPaused = false;
}

void LevelsManager::PlayClick() {
  AudioManager::Play2D("Click", true);
}

// --- Low frame-rate watch ---------------------------------------------------------------------

void LevelsManager::StartCheckFPS() {
  start_routine(CheckFPS(), "CheckFPS");
}

platform::Routine LevelsManager::CheckFPS() {
  co_await platform::wait(kFpsWarmUpSeconds);
  while (true) {
    GameAA& aa = GameManager::AA();
    if (!aa.shadowOnOff) co_return;
    const float smoothed = clock().smoothed_real_delta();
    const float fps = smoothed > 0.0f ? 1.0f / smoothed : 0.0f;
    // One panel at a time: the warning waits while another is up (the win panel, a menu, the loading
    // screen) and comes at the first check after it has gone, should frames still be slow.
    const PanelStack* stack = Panels();
    const bool panelUp = stack && stack->any_open();
    if (fps < kWarningFps && !aa.isPaused && !aa.isGameOver && !aa.isHintMode && !panelUp && panels.warning) {
      Show(panels.top, false);
      Show(panels.bottom, false);
      aa.isPaused = true;
      aa.hints = kHintsStoredByWarning;
      Show(panels.warning, true);
      PackageSlideIn(panels.warning);
    }
    co_await platform::wait(kFpsCheckSeconds);
  }
}

void LevelsManager::OkWarning() {
  // The warning opens only while shadows are on, so this turns them off.
  ShadowOnOff();
  CloseWarning();
}

void LevelsManager::CloseWarning() {
  stop_routine(std::string_view("CheckFPS"));
  if (platform::GameObject* warning = panels.warning.get()) {
    // Hidden now and gone at the end of the frame: it cannot open again in this scene.
    warning->set_active(false);
    world().destroy(*warning);
  }
  panels.warning = {};
  GameManager::AA().isPaused = false;
  Show(panels.top, true);
  Show(panels.bottom, true);
}

}  // namespace game
