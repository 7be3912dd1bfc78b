// Sliding a pushed tile, recording the push for undo, and dropping it off the board.
#include "game/board/TileMovement.h"

#include "game/board/BoardLayers.h"
#include "game/board/TileManager.h"
#include "game/state/GameAA.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"
#include "platform/tween/TweenSystem.h"

namespace game {

using platform::GameObject;
using platform::Vec3;

TileMovement::TileMovement() {
  publish("MoveTile", [this](Vec3 dir) { MoveTile(dir); });
  publish("RaycastTileDown", [this] { RaycastTileDown(); });
  publish("MoveTileDown", [this] { MoveTileDown(); });
}

void TileMovement::Start() {
  FindBoard();
}

void TileMovement::FindBoard() {
  if (GameObject* root = object().parent())
    if (auto* board = root->get_component<TileManager>()) tileManager = board->ref_as(board);
}

void TileMovement::MoveTile(const Vec3& dir) {
  if (once) return;
  once = true;
  if (!tileManager) FindBoard();  // pushed before its first frame
  if (TileManager* board = tileManager.get()) board->AddUndoTile(object().ref());
  GameObject& self = object();
  world()
      .service<platform::TweenSystem>()
      .move(self, self.position() + dir, kSlideSeconds)
      .on_complete_send("RaycastTileDown");
}

void TileMovement::RaycastTileDown() {
  once = false;
  auto& physics = world().service<platform::Physics>();
  const auto hold = physics.raycast(object().position(), Vec3(0.0f, -1.0f, 0.0f), kHoldProbeLength,
                                    platform::all_except(platform::layer_bit(kSecondFloorLayer)));
  if (!hold) MoveTileDown();
}

void TileMovement::MoveTileDown() {
  GameObject& self = object();
  if (GameManager::AA().sfxOnOff)
    if (auto* sound = self.get_component<platform::AudioSource>()) sound->play();
  world().service<platform::TweenSystem>().move(self, self.position() - Vec3(0.0f, kDropDepth, 0.0f), kDropSeconds);
  if (platform::Animator* a = animator.get()) a->set_trigger("Exit");
}

}  // namespace game
