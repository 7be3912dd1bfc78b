// Playing a replay back in the window (see ReplayPlayer.h).
#include "app/window/ReplayPlayer.h"

#include "game/board/TileManager.h"
#include "game/characters/PlayerController.h"
#include "game/input/ScreenGesture.h"
#include "game/state/GameAA.h"
#include "platform/core/Clock.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/TransformGesture.h"

#include <fmt/format.h>

#include <algorithm>

namespace game::window {

namespace {

TileManager* board_of(platform::World& world) {
  platform::GameObject* root = world.find_with_tag("TileManager");
  return root ? root->get_component<TileManager>() : nullptr;
}

bool characters_ready() {
  const PlayerController* zada = TileManager::ZadaController();
  const PlayerController* revu = TileManager::RevuController();
  return zada && revu && zada->isReady && revu->isReady;
}

}  // namespace

bool board_ready(const platform::World& world) {
  const auto* gesture = world.find_component<ScreenGesture>();
  return gesture && gesture->initMove && characters_ready();
}

void ReplayPlayer::Load(const Replay& replay) {
  moves_ = replay.moves;
  due_.clear();
  const double fps = replay.fps > 0 ? replay.fps : kReplayFps;
  double at = 0.0;
  std::int64_t previous = 0;
  for (const ReplayMove& move : moves_) {
    at += std::min(static_cast<double>(move.frame - previous) / fps, kLongestGapSeconds);
    previous = move.frame;
    due_.push_back(at);
  }
  next_ = 0;
  start_.reset();
}

bool ReplayPlayer::Key(char32_t key) {
  if (key == U'1' || key == U'2' || key == U'4') {
    SetSpeed(static_cast<float>(key - U'0'));
    return true;
  }
  if (key == U' ' || key == U'P') {
    TogglePause();
    return true;
  }
  return false;
}

void ReplayPlayer::SetSpeed(float speed) {
  if (std::find(kSpeeds.begin(), kSpeeds.end(), speed) == kSpeeds.end()) return;
  speed_ = speed;
  ApplyTimeScale();
}

void ReplayPlayer::TogglePause() {
  paused_ = !paused_;
  ApplyTimeScale();
}

void ReplayPlayer::ApplyTimeScale() {
  world().clock().set_time_scale(paused_ ? 0.0f : speed_);
}

bool ReplayPlayer::Done() const {
  const GameAA& aa = GameManager::AA();
  return next_ >= moves_.size() || aa.theyMet || aa.isGameOver;
}

std::string ReplayPlayer::StatusLine() const {
  std::string line = fmt::format("Replay: move {} of {}   {}x", next_, moves_.size(), speed_);
  if (paused_) line += "   paused";
  if (Done()) line += "   done";
  return line;
}

void ReplayPlayer::Start() {
  // The replay drives the board: a swipe or a shortcut of the player's would play another game.
  if (auto* gesture = world().find_component<ScreenGesture>())
    if (auto* drag = gesture->object().get_component<platform::TransformGesture>()) drag->set_enabled(false);
  if (auto* input = world().find_service<platform::Input>()) input->take_key_focus(object());
  ApplyTimeScale();
}

void ReplayPlayer::OnDestroy() {
  if (auto* input = world().find_service<platform::Input>()) input->release_key_focus(object());
}

void ReplayPlayer::Update() {
  if (const auto* input = world().find_service<platform::Input>())
    for (const platform::KeyPress& key : input->keys()) Key(key.key);
  if (Done()) return;
  const double now = clock().game_time();
  if (!start_) {
    if (!board_ready(world())) return;
    start_ = now;
  }
  if (now + platform::kTimeEpsilon < *start_ + due_[next_]) return;
  if (PlayNext()) ++next_;
}

bool ReplayPlayer::PlayNext() {
  TileManager* board = board_of(world());
  if (!board || !board->IsSettled()) return false;
  const ReplayMove& move = moves_[next_];
  switch (move.step) {
    case ReplayStep::Swipe:
      board->Swipe(move.dir);
      break;
    case ReplayStep::Undo:
      board->Undo();
      break;
    case ReplayStep::Redo:
      board->Redo();
      break;
    case ReplayStep::Reset:
      board->ResetTile();
      break;
  }
  return true;
}

}  // namespace game::window
