// The board's undo (pushed tiles, lift switch flips, character positions), the lift watch and the
// lifts' moves.
#include "game/audio/AudioManager.h"
#include "game/board/NextTileManager.h"
#include "game/board/TileManager.h"
#include "game/characters/PlayerController.h"
#include "game/state/GameAA.h"
#include "platform/core/World.h"
#include "platform/tween/TweenSystem.h"

#include <algorithm>

namespace game {

using platform::GameObject;
using platform::ObjRef;
using platform::Vec3;

bool TileManager::IsLift(const htls& snapshot) const {
  const GameObject* tile = snapshot.tile.get();
  const NextTileManager* info = tile ? tile->get_component<NextTileManager>() : nullptr;
  return info && info->type == TileType::Lift;
}

float TileManager::LiftHeight(const htls& snapshot) const {
  return snapshot.pos.y + (isLifted ? kLiftRise : 0.0f);
}

bool TileManager::LiftFlipPending() const {
  const GameAA& aa = GameManager::AA();
  return !aa.isGameOver && isLifted != aa.liftOnOff;
}

void TileManager::Update() {
  const GameAA& aa = GameManager::AA();
  if (aa.isGameOver || isLifted == aa.liftOnOff) return;
  parameters.push_back({kParameterLiftSwitch, moveInProgress, !aa.liftOnOff});
  LiftTiles(true);
}

void TileManager::LiftTiles(bool carry) {
  const GameAA& aa = GameManager::AA();
  isLifted = aa.liftOnOff;
  const int dir = isLifted ? 1 : -1;
  PlayerController* riders[] = {carry && aa.moves >= 1 ? ZadaController() : nullptr,
                                carry && aa.moves >= 1 ? RevuController() : nullptr};
  auto& tweens = world().service<platform::TweenSystem>();
  for (const htls& snapshot : tilesToHint) {
    GameObject* tile = snapshot.tile.get();
    if (!tile || !IsLift(snapshot)) continue;
    // Lifts go to their two heights, never by a relative half unit, so quick flips end on a floor.
    Vec3 target = tile->position();
    target.y = LiftHeight(snapshot);
    for (PlayerController* rider : riders)
      if (rider) rider->MoveUpDown(snapshot.tile, dir, target.y + kRestHeight);
    tweens.move(*tile, target, kLiftSeconds);
  }
}

void TileManager::AddUndoTile(ObjRef _tile) {
  const GameObject* tile = _tile.get();
  if (!tile) return;
  mtls record;
  record.tile = _tile;
  record.tilePos = tile->position();
  record.idMove = moveInProgress;
  tilesUndo.push_back(record);
}

bool TileManager::IsBoardMoving() const {
  for (const PlayerController* character : {ZadaController(), RevuController()})
    if (character && character->IsBusy()) return true;
  const auto& tweens = world().service<platform::TweenSystem>();
  for (const ObjRef& character : {zada, revu})
    if (const GameObject* o = character.get(); o && tweens.is_tweening(*o)) return true;
  for (const BuiltTile& built : builtTiles)
    if (const GameObject* o = built.tile.get(); o && tweens.is_tweening(*o)) return true;
  return false;
}

bool TileManager::CanUndo() const {
  const GameAA& aa = GameManager::AA();
  // Restored positions would be overtaken by running steps, slides and lifts, and nothing is
  // taken back once the level is won or lost.
  return aa.moves > 0 && !aa.isGameOver && !aa.theyMet && !LiftFlipPending() && !IsBoardMoving();
}

void TileManager::Undo() {
  if (!CanUndo()) return;
  AudioManager::Play2D("Undo", true);
  GameAA& aa = GameManager::AA();
  aa.moves -= 1;
  const int k = aa.moves;

  // Every record of the move, latest first, so a tile pushed twice ends where it stood before it.
  for (std::size_t i = tilesUndo.size(); i-- > 0;) {
    const mtls& record = tilesUndo[i];
    if (record.idMove != k) continue;
    if (GameObject* tile = record.tile.get()) tile->set_position(record.tilePos);
  }
  std::erase_if(tilesUndo, [k](const mtls& record) { return record.idMove == k; });

  bool switchRestored = false;
  for (std::size_t i = parameters.size(); i-- > 0;) {
    const prms& record = parameters[i];
    if (record.idMove != k || record.idType != kParameterLiftSwitch) continue;
    aa.liftOnOff = record.value;
    switchRestored = true;
  }
  std::erase_if(parameters,
                [k](const prms& record) { return record.idMove == k && record.idType == kParameterLiftSwitch; });
  // The characters' positions come from their own records; a ride would carry them off.
  if (switchRestored) LiftTiles(false);

  PlayerController* characters[] = {ZadaController(), RevuController()};
  for (PlayerController* character : characters)
    if (character) character->UndoMove();
  moveInProgress = k;
}

}  // namespace game
