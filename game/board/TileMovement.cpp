// Sliding a pushed tile and dropping it off the board, as the rules' log says (see TileMovement.h).
#include "game/board/TileMovement.h"

#include "game/board/TileManager.h"
#include "game/state/GameAA.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/tween/TweenSystem.h"

namespace game {

using platform::GameObject;
using platform::Vec3;

void TileMovement::Start() {
  FindBoard();
}

void TileMovement::FindBoard() {
  if (GameObject* root = object().parent())
    if (auto* board = root->get_component<TileManager>()) tileManager = board->ref_as(board);
}

void TileMovement::MoveTile(const Vec3& to) {
  if (once) return;
  once = true;
  if (!tileManager) FindBoard();  // pushed before its first frame
  world().service<platform::TweenSystem>().move(object(), to, kSlideSeconds).on_complete([this] {
    once = false;
    if (TileManager* board = tileManager.get()) board->Beat(rules::Cause::SlideEnd, movingIndex);
  });
}

void TileMovement::PlayDropSound() {
  if (!GameManager::AA().sfxOnOff) return;
  if (auto* sound = object().get_component<platform::AudioSource>()) sound->play();
}

void TileMovement::MoveTileDown(const Vec3& to) {
  world().service<platform::TweenSystem>().move(object(), to, kDropSeconds);
  if (platform::Animator* a = animator.get()) a->set_trigger("Exit");
}

}  // namespace game
