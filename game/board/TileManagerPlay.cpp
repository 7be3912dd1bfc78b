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
  if (!AtRest() || ReducedMotion()) return;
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
  if (!play_ || !AtRest()) return false;
  GameAA& aa = GameManager::AA();
  // Paused, or a story line on screen: both characters refuse to step, and nothing happens.
  if (aa.isPaused || aa.isDialogOn) return true;
  EndFlourishes();
  log_.clear();
  const std::size_t kept = play_->undo_stack().size();
  if (play_->swipe(dir, &log_) == rules::Outcome::Ignored) return true;
  if (play_->undo_stack().size() > kept) {
    const bool lifts =
        std::any_of(log_.begin(), log_.end(), [](const rules::Event& e) { return e.kind == rules::EventKind::Lifts; });
    liftsMoved_.push_back(lifts);
  }
  shown_.assign(log_.size(), false);
  unshown_ = log_.size();
  if (!log_.empty()) PlayGroup(0);  // the swipe's own moment: both characters set off
  aa.moves = play_->state().moves;
  return true;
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
  return AtRest() && !world().service<platform::TweenSystem>().is_tweening(object());
}

bool TileManager::AtRest() const {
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

bool TileManager::CanUndo() const {
  const GameAA& aa = GameManager::AA();
  // Restored positions would be overtaken by running steps, slides and lifts, and nothing is
  // taken back once the level is won or lost.
  return aa.moves > 0 && !aa.isGameOver && !aa.theyMet && play_ && play_->can_undo() && AtRest();
}

void TileManager::Undo() {
  if (!CanUndo()) return;
  EndFlourishes();
  AudioManager::Play2D("Undo", true);
  play_->undo();
  const bool liftsMoved = !liftsMoved_.empty() && liftsMoved_.back();
  if (!liftsMoved_.empty()) liftsMoved_.pop_back();
  const rules::State& s = play_->state();
  GameAA& aa = GameManager::AA();
  aa.moves = s.moves;
  // The move's tiles and both characters go back on a quick way of their own (the state is back
  // at once), or straight to their places with reduced motion; a switch the move flipped goes
  // back, and the lifts with it (carrying nobody).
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
  if (liftsMoved) LiftTiles();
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
