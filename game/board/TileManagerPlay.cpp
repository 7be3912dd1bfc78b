// The board in play: a swipe asked of the rules, its log shown moment by moment by the characters,
// tiles and lifts, undo from the rules' stack of states, and the lifts' moves.
#include "game/audio/AudioManager.h"
#include "game/board/NextTileManager.h"
#include "game/board/TileManager.h"
#include "game/board/TileMovement.h"
#include "game/characters/PlayerController.h"
#include "game/state/GameAA.h"
#include "platform/core/World.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Ui.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace game {

using platform::GameObject;
using platform::ObjRef;
using platform::Vec3;

PlayerController* TileManager::Character(int who) const {
  return who == 0 ? ZadaController() : RevuController();
}

GameObject* TileManager::Moving(int index) const {
  return index >= 0 && static_cast<std::size_t>(index) < moving_.size() ? moving_[static_cast<std::size_t>(index)].get()
                                                                        : nullptr;
}

TileMovement* TileManager::Loose(int index) const {
  GameObject* tile = Moving(index);
  return tile ? tile->get_component<TileMovement>() : nullptr;
}

TileMovement* TileManager::LooseAt(const Vec3& at) const {
  constexpr float kSamePlace = 0.01f;
  for (int i = 0; rulesBoard_ && i < rulesBoard_->loose_count; ++i)
    if (TileMovement* tile = Loose(i); tile && glm::length(tile->object().position() - at) < kSamePlace) return tile;
  return nullptr;
}

bool TileManager::ReducedMotion() const {
  const auto* ui = world().find_service<platform::Ui>();
  return ui && ui->reduced_motion();
}

void TileManager::EndFlourishes() {
  auto& tweens = world().service<platform::TweenSystem>();
  tweens.kill(undoBack_, true);
  tweens.kill(shake_, true);
  undoBack_ = {};
  shake_ = {};
  for (int i = 0; rulesBoard_ && i < rulesBoard_->loose_count; ++i)
    if (TileMovement* tile = Loose(i)) tile->EndNudge();
}

void TileManager::ShakeCharacters() {
  // Only still characters shake (a step under way keeps its turn), and with reduced motion the
  // hint hand's answer is enough.
  if (!TakesSwipes() || ReducedMotion()) return;
  EndFlourishes();
  struct Turned {
    ObjRef who;
    platform::Quat rest;
  };
  std::vector<Turned> both;
  for (const ObjRef& character : {zada, revu})
    if (GameObject* o = character.get()) both.push_back({character, o->rotation()});
  if (both.empty()) return;
  const auto turn = [both](float t) {
    const float degrees =
        kShakeDegrees * (1.0f - t) * std::sin(2.0f * std::numbers::pi_v<float> * static_cast<float>(kShakeTurns) * t);
    for (const Turned& c : both)
      if (GameObject* o = c.who.get()) o->set_rotation(c.rest * platform::yaw_rotation(degrees));
  };
  shake_ = world()
               .service<platform::TweenSystem>()
               .value(object(), 0.0f, 1.0f, kShakeSeconds, turn)
               .ease(platform::Ease::Linear)
               .on_complete([both] {
                 for (const Turned& c : both)
                   if (GameObject* o = c.who.get()) o->set_rotation(c.rest);
               });
}

bool TileManager::Swipe(MoveDir dir) {
  if (!play_ || !TakesSwipes()) return false;
  GameAA& aa = GameManager::AA();
  // Paused, or a story line on screen: both characters refuse to step, and nothing happens.
  if (aa.isPaused || aa.isDialogOn) return true;
  EndFlourishes();
  log_.clear();
  if (play_->swipe(dir, &log_) == rules::Outcome::Ignored) return true;
  Note(ReplayStep::Swipe, dir);
  ShowSwipe();
  return true;
}

void TileManager::ShowSwipe() {
  shown_.assign(log_.size(), false);
  unshown_ = log_.size();
  if (!log_.empty()) PlayGroup(0);  // the swipe's own moment: both characters set off
  GameManager::AA().moves = play_->state().moves;
}

void TileManager::Note(ReplayStep step, MoveDir dir) {
  // Frames of game time, at the replays' own rate: a window's frames come at any rate.
  const double now = clock().game_time();
  if (journal_.empty()) journalStart_ = now;
  journal_.push_back({step, dir, std::llround((now - journalStart_) * kReplayFps)});
}

void TileManager::PlayGroup(std::size_t at) {
  const std::uint16_t moment = log_[at].moment;
  for (std::size_t i = at; i < log_.size(); ++i) {
    const rules::Event& e = log_[i];
    if (e.moment != moment) break;
    if (shown_[i]) continue;
    shown_[i] = true;
    --unshown_;
    Present(e);
  }
}

void TileManager::Beat(rules::Cause cause, int by) {
  for (std::size_t i = 0; i < log_.size(); ++i) {
    // A tile pushed again later in the swipe (a ride carries the pusher on): what waits for the end
    // of its slide waits for that later slide, not for the one that just ended.
    if (cause == rules::Cause::SlideEnd && !shown_[i] && log_[i].kind == rules::EventKind::Push && log_[i].who == by)
      return;
    if (shown_[i] || log_[i].cause != cause || log_[i].by != by) continue;
    PlayGroup(i);
    return;
  }
}

void TileManager::Update() {
  // The lift watch: a flip shown in one frame moves the lifts in the next frame's update, once
  // everything of the frames before it has been shown.
  if (unshown_ == 0) return;
  for (std::size_t i = 0; i < log_.size(); ++i) {
    if (shown_[i] || log_[i].cause != rules::Cause::Watch) continue;
    for (std::size_t k = 0; k < i; ++k)
      if (!shown_[k] && log_[k].frame < log_[i].frame) return;
    PlayGroup(i);
    return;
  }
}

void TileManager::Present(const rules::Event& e) {
  using rules::EventKind;
  GameAA& aa = GameManager::AA();
  switch (e.kind) {
    case EventKind::Flip:
      aa.liftOnOff = e.flag;
      return;
    case EventKind::Lifts:
      isLifted = e.flag;
      return;
    case EventKind::LiftMove:
      if (GameObject* lift = Moving(e.who)) world().service<platform::TweenSystem>().move(*lift, e.to, kLiftSeconds);
      return;
    case EventKind::Push:
      if (TileMovement* tile = Loose(e.who)) tile->MoveTile(e.to);
      return;
    case EventKind::Drop:
      if (TileMovement* tile = Loose(e.who)) tile->MoveTileDown(e.to);
      return;
    case EventKind::Sound:
      if (e.sound == rules::SoundCue::TileDrop) {
        if (TileMovement* tile = Loose(e.who)) tile->PlayDropSound();
        return;
      }
      break;
    default:
      break;
  }
  PlayerController* c = Character(e.who);
  if (!c) return;
  switch (e.kind) {
    case EventKind::Attempt:
      c->InitMovement(e.dir, e.flag);
      break;
    case EventKind::Step:
      c->MoveForward(e.to);
      break;
    case EventKind::StepDown:
      c->GetDown(e.to);
      break;
    case EventKind::Blocked:
      c->BlockedAttempt();
      if (e.flag && !ReducedMotion())
        if (TileMovement* held = LooseAt(e.to)) held->Nudge(rules::board_step(e.dir));
      break;
    case EventKind::Halt:
      c->StopAttempt();
      break;
    case EventKind::Arrive:
      c->FinishMoving(e.to);
      break;
    case EventKind::WinPos:
      c->ReachTile(e.flag);
      break;
    case EventKind::Meet:
      c->WinPlayer();
      break;
    case EventKind::Fall:
      c->StartFall();
      break;
    case EventKind::Ride:
      c->MoveUpDown(e.to.y);
      break;
    case EventKind::Cheer:
      c->Cheer();
      break;
    case EventKind::Sound:
      c->Say(e.sound);
      break;
    default:
      break;
  }
}

bool TileManager::IsSettled() const {
  if (!TakesSwipes()) return false;
  // The flourishes that move something are waited for; the shake only turns the characters.
  if (world().service<platform::TweenSystem>().alive(undoBack_)) return false;
  for (int i = 0; rulesBoard_ && i < rulesBoard_->loose_count; ++i)
    if (const TileMovement* tile = Loose(i); tile && tile->Nudging()) return false;
  return true;
}

bool TileManager::TakesSwipes() const {
  if (unshown_ > 0) return false;
  for (const PlayerController* c : {ZadaController(), RevuController()})
    if (c && (c->isMoving || c->isStaticMove || c->is_invoking())) return false;
  const auto& tweens = world().service<platform::TweenSystem>();
  for (const ObjRef& character : {zada, revu})
    if (const GameObject* o = character.get(); o && tweens.is_tweening(*o)) return false;
  for (const BuiltTile& built : builtTiles)
    if (const GameObject* o = built.tile.get(); o && tweens.is_tweening(*o)) return false;
  return true;
}

bool TileManager::HasUndo() const {
  const GameAA& aa = GameManager::AA();
  return !aa.isGameOver && !aa.theyMet && play_ && play_->can_undo();
}

bool TileManager::HasRedo() const {
  const GameAA& aa = GameManager::AA();
  return !aa.isGameOver && !aa.theyMet && play_ && play_->can_redo();
}

bool TileManager::CanUndo() const {
  // Restored positions would be overtaken by running steps, slides and lifts, and nothing is
  // taken back once the level is won or lost.
  return HasUndo() && TakesSwipes();
}

bool TileManager::Undo() {
  if (!CanUndo()) return false;
  EndFlourishes();
  AudioManager::Play2D("Undo", true);
  play_->undo();
  Note(ReplayStep::Undo);
  ShowRestored();
  return true;
}

bool TileManager::CanRedo() const {
  return HasRedo() && TakesSwipes();
}

bool TileManager::Redo() {
  if (!CanRedo()) return false;
  const GameAA& aa = GameManager::AA();
  if (aa.isPaused || aa.isDialogOn) return false;
  EndFlourishes();
  log_.clear();
  const std::optional<rules::PlayStep::Kind> redone = play_->redo(&log_);
  if (!redone) return false;
  Note(ReplayStep::Redo);
  if (*redone == rules::PlayStep::Kind::Restart) {
    ShowStart();
  } else {
    ShowSwipe();
  }
  return true;
}

void TileManager::ShowRestored() {
  const rules::State& s = play_->state();
  GameAA& aa = GameManager::AA();
  aa.moves = s.moves;
  // The tiles and both characters go back on a quick way of their own (the state is back at
  // once), or straight to their places with reduced motion; a switch flipped since goes back, and
  // the lifts with it (carrying nobody).
  struct Back {
    ObjRef what;
    Vec3 from;
    Vec3 to;
  };
  std::vector<Back> back;
  const bool atOnce = ReducedMotion();
  const auto go_back = [&back, atOnce](GameObject* o, const Vec3& to) {
    if (o && atOnce)
      o->set_position(to);
    else if (o && o->position() != to)
      back.push_back({o->ref(), o->position(), to});
  };
  for (int i = 0; i < rulesBoard_->loose_count; ++i)
    go_back(Moving(i), rules::tile_position(*rulesBoard_, s, rulesBoard_->dynamic[static_cast<std::size_t>(i)].record));
  aa.liftOnOff = s.liftOnOff;
  if (isLifted != s.isLifted) LiftTiles();
  for (const rules::Who who : rules::kBoth)
    if (PlayerController* c = Character(static_cast<int>(who))) {
      c->UndoMove(s.at(who).onWinPos);
      go_back(&c->object(), rules::character_position(*rulesBoard_, s, who));
    }
  if (back.empty()) return;
  const auto place = [back](float t) {
    for (const Back& b : back)
      if (GameObject* o = b.what.get()) o->set_position(b.from + (b.to - b.from) * t);
  };
  undoBack_ = world()
                  .service<platform::TweenSystem>()
                  .value(object(), 0.0f, 1.0f, kUndoSeconds, place)
                  .ease(platform::Ease::OutQuad)
                  .on_complete([back] {
                    for (const Back& b : back)
                      if (GameObject* o = b.what.get()) o->set_position(b.to);
                  });
}

void TileManager::LiftTiles() {
  isLifted = GameManager::AA().liftOnOff;
  auto& tweens = world().service<platform::TweenSystem>();
  for (const htls& snapshot : tilesToHint) {
    GameObject* tile = snapshot.tile.get();
    const NextTileManager* info = tile ? tile->get_component<NextTileManager>() : nullptr;
    if (!info || info->type != TileType::Lift) continue;
    // Lifts go to their two heights, never by a relative half unit, so quick flips end on a floor.
    Vec3 target = tile->position();
    target.y = snapshot.pos.y + (isLifted ? kLiftRise : 0.0f);
    tweens.move(*tile, target, kLiftSeconds);
  }
}

}  // namespace game
