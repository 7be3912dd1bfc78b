// Sliding a pushed tile and dropping it off the board, as the rules' log says (see TileMovement.h).
#include "game/board/TileMovement.h"

#include "game/board/TileManager.h"
#include "game/state/GameAA.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/tween/TweenSystem.h"

#include <cmath>
#include <numbers>

namespace game {

using platform::GameObject;
using platform::Vec3;

void TileMovement::Start() {
  FindBoard();
}

// Only the direct parent is asked for a board. Without one tileManager stays empty, a slide ends
// unreported, and a nudge is owned by the tile itself.
void TileMovement::FindBoard() {
  if (GameObject* root = object().parent())
    if (auto* board = root->get_component<TileManager>()) tileManager = board->ref_as(board);
}

void TileMovement::MoveTile(const Vec3& to) {
  if (once) return;
  // Ending the nudge first puts the tile back at rest, so the slide starts from its true place and
  // no second tween writes the position.
  EndNudge();
  once = true;
  if (!tileManager) FindBoard();  // pushed before its first frame
  world().service<platform::TweenSystem>().move(object(), to, kSlideSeconds).on_complete([this] {
    // Cleared before the board is told: Beat may show this tile's next push at once, and MoveTile
    // would drop it while the flag was still set.
    once = false;
    if (TileManager* board = tileManager.get()) board->Beat(rules::Cause::SlideEnd, movingIndex);
  });
}

void TileMovement::PlayDropSound() {
  if (!GameManager::AA().sfxOnOff) return;
  if (auto* sound = object().get_component<platform::AudioSource>()) sound->play();
}

// Unlike a slide, a drop neither sets the once flag nor reports its end to the board.
void TileMovement::MoveTileDown(const Vec3& to) {
  EndNudge();
  world().service<platform::TweenSystem>().move(object(), to, kDropSeconds);
  if (platform::Animator* a = animator.get()) a->set_trigger("Exit");
}

void TileMovement::Nudge(const Vec3& step) {
  if (once) return;
  EndNudge();
  if (!tileManager) FindBoard();
  // The board's object owns the tween: a nudge shows, it does not hold the board's next swipe.
  GameObject* owner = tileManager ? &tileManager->object() : &object();
  const Vec3 rest = object().position();
  // The board may own this tween, so the callbacks look the tile up through a reference and do
  // nothing once it is gone.
  const platform::ObjRef self = object().ref();
  nudge_ = world()
               .service<platform::TweenSystem>()
               .value(*owner, 0.0f, 1.0f, kNudgeSeconds,
                      [self, rest, step](float t) {
                        // Half a sine wave: no offset at t = 0, 0.12 of the step at t = 0.5, and
                        // back to about zero at t = 1.
                        if (GameObject* o = self.get())
                          o->set_position(rest + step * (kNudgeDistance * std::sin(std::numbers::pi_v<float> * t)));
                      })
               .ease(platform::Ease::Linear)
               .on_complete([self, rest] {
                 // The sine of a float pi is not exactly zero, so the resting place is written
                 // back exactly.
                 if (GameObject* o = self.get()) o->set_position(rest);
               });
}

void TileMovement::EndNudge() {
  if (!nudge_.valid()) return;
  world().service<platform::TweenSystem>().kill(nudge_, true);
  nudge_ = {};
}

bool TileMovement::Nudging() const {
  return nudge_.valid() && world().service<platform::TweenSystem>().alive(nudge_);
}

}  // namespace game
