// LevelsManager: the level controller of a level scene, on the object named and tagged
// "LevelManager". It owns the scene's interface (heads-up bars and panels), starts the level, watches
// every frame for the win, the fall and the back key, scores the level, restarts it and changes
// scenes. Other components reach it by name and call its operations by name ("LoadLevel",
// "CloseAdPanel", ...).
#pragma once

#include "game/level/LevelRecords.h"
#include "game/state/ReplayFile.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/input/Input.h"
#include "platform/input/Subscription.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class HandNewManager;
class PanelStack;
class TileManager;
class UIAnimation;

class LevelsManager : public platform::Component {
 public:
  static constexpr std::string_view kObjectName = "LevelManager";  // also its tag

  // Start-up.
  static constexpr float kDefaultInitDelay = 2.0f;
  static constexpr float kSlideSpeedFactor = 4.0f;       // the interface animation package's speed
  static constexpr double kStageBannerDelay = 1.0;       // after the bars, the stage banner comes in
  static constexpr double kStageBannerSeconds = 5.0;     // ... stays this long
  static constexpr double kStageBannerOutSeconds = 2.0;  // ... and is hidden this long after leaving
  // Low frame-rate watch.
  static constexpr double kFpsWarmUpSeconds = 5.0;
  static constexpr double kFpsCheckSeconds = 0.1;
  static constexpr float kWarningFps = 20.0f;
  static constexpr int kHintsStoredByWarning = 16;
  // Watch, pause, panels.
  static constexpr double kResumeMenuDelay = 0.1;
  static constexpr double kCloseMenuDelay = 0.5;
  static constexpr double kGameOverPanelDelay = 1.0;
  static constexpr double kHintPanelDelay = 0.5;
  static constexpr double kRestartBannerDelay = 1.0;
  static constexpr double kTopPanelDelay = 0.5;
  static constexpr float kOfferGap = 40.0f;     // between the video offer and the panel it is beside
  static constexpr float kOfferAway = 3000.0f;  // how far the panels slide off screen
  // Scene changes.
  static constexpr double kLoadingSeconds = 1.0;  // each of the two waits of a scene change
  static constexpr float kActivationProgress = 0.9f;
  static constexpr int kSlowDeviceQuality = 1;
  static constexpr std::string_view kFinalScene = "Final";
  // An object of this name, carried over a scene change, asks the new controller to open the
  // level select once play begins (the closing scene's way back).
  static constexpr std::string_view kOpenLevelSelectRequest = "OpenLevelSelectRequest";
  // The same for the shortest solution, played once the level is ready; the closing scene comes
  // back after it.
  static constexpr std::string_view kWatchSolutionRequest = "WatchSolutionRequest";
  // The banner that says no win can be reached from here stays this long.
  static constexpr double kNoWinSeconds = 3.5;
  // While the shortest solution plays, the hand shows each step this long before it is played, and
  // the meeting is watched this long before the panel comes back.
  static constexpr double kWatchStepSeconds = 0.6;
  static constexpr double kWatchEndSeconds = 1.5;
  // The folder of the data folder that saved replays go to.
  static constexpr std::string_view kReplaysFolder = "replays";

  static constexpr int kDefaultRestartsToShowHint = 3;
  static constexpr float kDefaultFpsLimit = 24.0f;

  // Configuration, set by the scene.
  float initDelay = kDefaultInitDelay;
  lbl labels;
  pan panels;
  btn buttons;
  icn icons;
  std::vector<platform::ObjRef> stars;  // the win panel's stars: first, second, third
  std::vector<std::string> flags;       // language flag pictures, in the language button's order
  int restartsToShowHint = kDefaultRestartsToShowHint;
  platform::Ref<HandNewManager> handNew;
  float FPSLimit = kDefaultFpsLimit;

  // Run-time state; all of it starts again with each level scene.
  int gameRestarts = 0;
  platform::Ref<TileManager> tileManager;
  platform::ObjRef currentPanel;
  bool isWinPanelShowed = false;
  bool isGameOverPanelShowed = false;
  bool isLoading = false;
  float accum = 0.0f;
  int frames = 0;

  // Creation: slide settings, the save loaded again, the per-level flags cleared.
  void Awake() override;
  void Start() override;
  void Update() override;  // the per-frame watch
  void OnEnable() override;
  void OnDisable() override;

  // The start routine has wired the buttons: the level is being played.
  bool IsStarted() const { return started_; }
  // The panel stack on this object (one panel at a time); nullptr in a scene built without one.
  PanelStack* Panels() const;
  // A shortcut key presses the button it names where the player sees it (undo, restart, next on
  // the win panel, the hint button of whatever shows one); it does nothing when that button is
  // hidden, covered or disabled, as a finger would find it. The press key is the focus navigator's on
  // this object.
  void AnswerShortcut(platform::Shortcut key);
  // Slides a heads-up bar away, as a pause does (a modal panel opened over it); ShowMenu brings it
  // back.
  void SendBarAway(const platform::ObjRef& bar);

  // Panel primitives.
  void HideAll();
  void ShowMenu();
  void ShowStageLevel();
  void HideStageLevel();
  void HideStagePanel();

  // Low frame-rate watch and its warning.
  void StartCheckFPS();
  void OkWarning();
  void CloseWarning();

  // Watch and heads-up display.
  void Pause();
  void Resume();
  void OnFocusChanged(bool hasFocus);
  void ShowTopPanel();
  void BackKey();
  // The average frame rate of the counted frames; 0 with none counted.
  float AverageFps() const { return frames > 0 ? accum / static_cast<float>(frames) : 0.0f; }

  // Completion and scoring.
  void ShowWinPanel();
  void UnlockNextLevel();
  void LoadNextLevel();

  // Game over and restart.
  void InitGameOver();
  void ShowGameOverPanel();
  void Restart(bool flag);
  void ResetProgress();

  // Hints and the video offer, in the form the heads-up display needs.
  void Hint();
  void ShowHintPanel();
  void CloseAdPanel();
  // The hint taken without a board reset and the standalone video offer (LevelsManagerHints.cpp);
  // no control of the level scene is wired to them.
  void Hint2();
  void ShowAdPanel();

  // Beyond the hints and undo (LevelsManagerPlay.cpp).
  // The hint from here, from the bottom bar or the hint offer (which closes as for a hint, play
  // going on). Off in hint mode. A step shown takes one hint; the word that no win can be reached
  // is free.
  void HintFromHere();
  // The banner telling that no win can be reached from here (sent by the hint from here).
  void NoWinFromHere();
  void HideNoWin();
  // Plays again the last move or restart taken back (the board's redo).
  void Redo();
  // The win panel: the level as it was played up to the win, written as a replay file into the
  // data folder's replays; the panel says where, or that it could not be.
  void SaveReplay();
  // Plays the level's shortest solution from its start, the hand pointing at each step, then brings
  // the win panel back (or the closing scene, when it was asked from there). Nothing is spent or
  // scored: the level is won already.
  void WatchSolution();
  bool IsWatching() const { return watching_; }
  // What the player did on the level up to the win, as the replay saves it.
  const std::vector<ReplayMove>& WinJournal() const { return winJournal_; }

  // Menus and settings.
  void OpenPanel(std::string_view panel);
  void ClosePanel(platform::ObjRef panel);
  void SetSettings();
  void MusicOnOff();
  void DialogsOnOff();
  void ShadowOnOff();
  void SetLanguage();
  // The rate panel's button: opens the game's store page (the setting store/page) and closes the
  // panel. Without a store page the pause panel offers no rating at all.
  void RateGame();
  bool HasStorePage() const;

  // Scene loading.
  void LoadLevel();
  // To the level editor, or back to where a guest level came from.
  void OpenEditor();
  void LoadScene(std::string levelName);
  void LoadScene(int buildIndex);

  // Game time at which this level scene started (the controller's start).
  double SceneStartTime() const { return sceneStartTime_; }

 private:
  platform::Routine StartRoutine();
  platform::Routine CheckFPS();
  platform::Routine LoadSceneRoutine(std::string levelName);
  platform::Routine LoadSceneByIndexRoutine(int buildIndex);
  platform::Routine WatchRoutine(std::vector<MoveDir> path, bool backToFinal);
  void StartWatching(bool backToFinal);
  void RefreshPlayButtons();
  // The board is built, the swipe delay over and both characters ready.
  bool BoardReady() const;

  void PublishOperations();
  void ApplyLevelView();
  void WireButtons();
  // The pause panel's row: the rating only with a store page to send players to, and the way back
  // to the editor in the reset's place while a guest level plays.
  void LayOutPauseRow();
  void RefreshHud();
  void CountFrame();

  // The back key closes the sheets over the menus first (the games service's screens, the account
  // sheet); true when it closed one.
  bool CloseTopSheet();

  // Panel helpers: every one skips a panel the scene lacks. Showing or sliding in a modal panel
  // puts it on the panel stack; hiding it or sliding it out takes it off.
  static bool IsShown(const platform::ObjRef& panel);
  void Show(const platform::ObjRef& panel, bool shown);
  // The UIAnimation on the panel itself, or the first one under it.
  static UIAnimation* OwnAnimation(const platform::ObjRef& panel);
  static UIAnimation* AnimationUnder(const platform::ObjRef& panel);
  void SlideIn(UIAnimation* animation);
  void SlideOut(UIAnimation* animation);
  // Slides with the interface animation package (platform::PanelSlide), adding one if missing.
  void PackageSlideIn(const platform::ObjRef& panel);
  void PackageSlideOut(const platform::ObjRef& panel);
  // Tells the panel stack that `panel` opened or closed, when it is one of its modal panels.
  void Stacked(platform::GameObject* panel, bool open);
  // A scene change runs on a clock that moves, whatever was paused.
  void UnpauseForSceneChange();
  // The menus ShowMenu hides when the bars come back, and whether one of them is shown.
  std::array<const platform::ObjRef*, 7> MenuPanels() const;
  bool MenuOpen() const;
  // Places `panel` (the hint offer, the game-over panel) and the video offer before they slide in:
  // with `parent` set (to `panel`) the offer goes up beside it as its child, the two side by side
  // (one over the other on portrait screens); with none, `panel` stands alone in the middle. The
  // standalone offer (ShowAdPanel) passes no panel at all and stands in the middle itself.
  void PlaceVideoOffer(const platform::ObjRef& parent, const platform::ObjRef& panel);
  static void SetButton(const ButtonRef& button, const std::string& picture, bool enabled);
  static void SetLabel(const LabelRef& label, const std::string& text);
  void SetTimeScale(float scale);
  void PlayClick();

  bool started_ = false;
  bool pauseWhenStarted_ = false;  // the focus went during the start-up
  double sceneStartTime_ = 0.0;
  platform::Subscription focus_;
  std::vector<ReplayMove> winJournal_;
  int winMoves_ = 0;
  bool watching_ = false;
  bool watchWhenStarted_ = false;  // the closing scene asked for the shortest solution
};

// The vertical field of view the screen's shape asks for, first match wins: aspect ≥ 2.22 gives
// 10.8°, ≥ 2.0 gives 11.8°, ≥ 1.7 gives 12.5°, ≥ 1.6 gives 13.2°; a narrower screen keeps
// `sceneFov`.
float FieldOfViewForAspect(float aspect, float sceneFov);

}  // namespace game
