// The level controller beyond the hints and undo: the hint from here and its word that no win can
// be reached, redo, the win panel's replay file and the shortest solution played from the start.
#include "game/audio/AudioManager.h"
#include "game/board/TileManager.h"
#include "game/characters/PlayerController.h"
#include "game/input/ScreenGesture.h"
#include "game/level/HandNewManager.h"
#include "game/level/HintHereManager.h"
#include "game/level/LevelsManager.h"
#include "game/level/LocalizedLabel.h"
#include "game/level/PanelStack.h"
#include "game/rules/Solver.h"
#include "game/startup/UIAnimation.h"
#include "game/state/DataManager.h"
#include "game/state/GameAA.h"
#include "platform/core/World.h"
#include "platform/device/FileWrite.h"
#include "platform/device/Log.h"
#include "platform/device/Random.h"
#include "platform/storage/SaveStore.h"
#include "platform/ui/Button.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <chrono>
#include <filesystem>
#include <system_error>

namespace game {

namespace {

constexpr std::size_t kMostNameCharacters = 64;
constexpr int kMostSameNameFiles = 100;

HintHereManager* hint_here(platform::World& world) {
  platform::GameObject* hand = world.find_with_tag("Hand");
  return hand ? hand->get_component<HintHereManager>() : nullptr;
}

HandNewManager* hand_manager(platform::World& world) {
  platform::GameObject* hand = world.find_with_tag("Hand");
  return hand ? hand->get_component<HandNewManager>() : nullptr;
}

// A level's name as part of a file name: letters, digits, "-" and "_" only (a level file's name
// may hold anything, a path separator among it).
std::string file_name_part(std::string_view name) {
  std::string out;
  for (const char c : name.substr(0, kMostNameCharacters)) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
    out.push_back(plain ? c : '_');
  }
  return out.empty() ? std::string("level") : out;
}

// A file name in `folder` for a replay of `level` saved now that no file has yet.
std::filesystem::path fresh_replay_file(const std::filesystem::path& folder, std::string_view level) {
  const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
  const std::string stem = fmt::format("{}-{:%Y%m%d-%H%M%S}", file_name_part(level), now);
  std::error_code ec;
  for (int n = 1; n < kMostSameNameFiles; ++n) {
    const std::string name = n == 1 ? stem : fmt::format("{}-{}", stem, n);
    const std::filesystem::path file = folder / (name + std::string(kReplayExtension));
    if (!std::filesystem::exists(file, ec)) return file;
  }
  return {};
}

void set_caption(platform::Button* button, std::string_view term) {
  if (!button) return;
  if (auto* caption = button->object().get_component_in_children<LocalizedLabel>(true)) {
    caption->term = std::string(term);
    caption->Refresh();
  }
}

}  // namespace

void LevelsManager::HintFromHere() {
  GameAA& aa = GameManager::AA();
  HintHereManager* here = hint_here(world());
  if (aa.isHintMode || watching_ || !here) return;
  if (IsShown(panels.hint)) {
    // Taken from the hint offer, which stopped game time: play goes on, as with a hint.
    SetTimeScale(1.0f);
    aa.isPaused = false;
    SlideOut(AnimationUnder(panels.hint));
    if (IsShown(panels.ad)) SlideOut(AnimationUnder(panels.ad));
    invoke("ShowMenu", kCloseMenuDelay);
  }
  here->Ask();
}

void LevelsManager::NoWinFromHere() {
  platform::GameObject* banner = panels.noWin.get();
  if (!banner) return;
  // Word of a dead end takes the strip at once, whatever banner holds it.
  if (PanelStack* stack = Panels()) stack->claim(*banner, [] {});
  cancel_invoke("HideNoWin");
  Show(panels.noWin, true);
  SlideIn(OwnAnimation(panels.noWin));
  invoke("HideNoWin", kNoWinSeconds);
}

void LevelsManager::HideNoWin() {
  platform::GameObject* banner = panels.noWin.get();
  if (!banner || !banner->active_self()) return;
  cancel_invoke("HideNoWin");
  SlideOut(OwnAnimation(panels.noWin));
  if (PanelStack* stack = Panels()) stack->release(*banner);
  invoke([this] { Show(panels.noWin, false); }, kStageBannerOutSeconds);
}

void LevelsManager::Redo() {
  if (GameManager::AA().isHintMode || watching_) return;
  if (TileManager* board = tileManager.get()) board->Redo();
}

bool LevelsManager::BoardReady() const {
  const auto* swipes = world().find_component<ScreenGesture>();
  const PlayerController* zada = TileManager::ZadaController();
  const PlayerController* revu = TileManager::RevuController();
  return swipes && swipes->initMove && zada && revu && zada->isReady && revu->isReady;
}

void LevelsManager::RefreshPlayButtons() {
  const GameAA& aa = GameManager::AA();
  const TileManager* board = tileManager.get();
  // A restart can be taken back too: the undo button follows the board's history, not the count.
  const bool canUndo = (board ? board->HasUndo() : aa.moves > 0) && !aa.isHintMode && !watching_;
  SetButton(buttons.undo, canUndo ? icons.undoOn : icons.undoOff, canUndo);
  const bool canRedo = board && board->HasRedo() && !aa.isHintMode && !watching_;
  SetButton(buttons.redo, canRedo ? icons.redoOn : icons.redoOff, canRedo);
  const bool canAsk = aa.availableHints > 0 && !aa.isHintMode && !watching_;
  SetButton(buttons.hintHere, canAsk ? icons.hintHereOn : icons.hintHereOff, canAsk);
  SetButton(buttons.hint2Here, canAsk ? icons.hintHereOn : icons.hintHereOff, canAsk);
}

void LevelsManager::SaveReplay() {
  const GameAA& aa = GameManager::AA();
  const Level* level = CurrentLevel(aa);
  const platform::SaveStore* store = DataManager::Store();
  if (!isWinPanelShowed || !level) return;
  PlayClick();
  platform::Button* button = buttons.saveReplay.get();
  const auto refuse = [&](const std::string& why) {
    platform::log::error("replay: {}; the replay was not saved", why);
    set_caption(button, "ReplayNotSaved");
  };
  if (!store) return refuse("the game has no data folder");
  const std::filesystem::path folder = store->file().parent_path() / kReplaysFolder;
  std::error_code ec;
  if (!platform::create_owner_only_folder(folder, ec))
    return refuse(fmt::format("cannot make {}: {}", folder.string(), ec.message()));
  const std::filesystem::path file = fresh_replay_file(folder, level->name);
  if (file.empty())
    return refuse(fmt::format("{} holds too many replays of this level saved this second", folder.string()));
  const auto* random = world().find_service<platform::Random>();
  Replay replay = level_replay(*level, random ? random->seed() : Replay{}.seed);
  replay.moves = winJournal_;
  replay.outcome = ReplayOutcome::Win;
  replay.resultMoves = winMoves_;
  std::string error;
  if (!write_replay_file(file, replay, error)) return refuse(error);
  platform::log::info("replay: saved {}", file.string());
  set_caption(button, "ReplaySaved");
  if (button) button->set_interactable(false);
  SetLabel(labels.replayFile, (std::filesystem::path(kReplaysFolder) / file.filename()).string());
}

void LevelsManager::WatchSolution() {
  if (watching_ || !isWinPanelShowed) return;
  PlayClick();
  // The panel goes at once: nothing on it may be pressed while the solution plays.
  Show(panels.win, false);
  StartWatching(false);
}

void LevelsManager::StartWatching(bool backToFinal) {
  TileManager* board = tileManager.get();
  const rules::Board* rules = board ? board->RulesBoard() : nullptr;
  if (!rules) return;
  const rules::SolveResult shortest = rules::solve(*rules, rules::start_state(*rules));
  if (shortest.status != rules::SolveStatus::Solved) {
    platform::log::error("level {}: no shortest solution to show ({}); the level goes on as it is",
                         GameManager::AA().currentLevelID, rules::status_name(shortest.status));
    return;
  }
  watching_ = true;
  // The level was won already: the meeting to come is not scored again.
  isWinPanelShowed = true;
  GameAA& aa = GameManager::AA();
  aa.theyMet = false;
  aa.showWin = false;
  aa.isGameOver = false;
  aa.isHintMode = false;
  board->ResetTile();
  // The solution plays by itself: the player's swipes wait until it is over.
  if (auto* swipes = world().find_component<ScreenGesture>()) swipes->set_enabled(false);
  Show(panels.top, false);
  Show(panels.bottom, false);
  start_routine(WatchRoutine(shortest.path, backToFinal), "WatchSolution");
}

platform::Routine LevelsManager::WatchRoutine(std::vector<MoveDir> path, bool backToFinal) {
  for (const MoveDir dir : path) {
    // Each step is played on a board at rest, with no story line on screen and the game not paused
    // (the board would take the swipe and do nothing).
    const auto ready = [this] {
      const TileManager* board = tileManager.get();
      const GameAA& aa = GameManager::AA();
      return !board || (board->IsSettled() && !aa.isDialogOn && !aa.isPaused);
    };
    co_await platform::until(ready);
    if (HandNewManager* hand = hand_manager(world())) hand->PointFromHere(dir);
    co_await platform::wait(kWatchStepSeconds);
    co_await platform::until(ready);
    if (TileManager* board = tileManager.get()) board->Swipe(dir);
  }
  co_await platform::until([] { return GameManager::AA().showWin || GameManager::AA().isGameOver; });
  co_await platform::wait(kWatchEndSeconds);
  if (HandNewManager* hand = hand_manager(world())) hand->StopPointing();
  if (auto* swipes = world().find_component<ScreenGesture>()) swipes->set_enabled(true);
  watching_ = false;
  if (backToFinal) {
    LoadScene(std::string(kFinalScene));
  } else {
    Show(panels.win, true);
    PackageSlideIn(panels.win);
  }
}

}  // namespace game
