// The switch button (see LiftBotonManager.h).
#include "game/board/LiftBotonManager.h"

#include "game/state/GameAA.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/TweenSystem.h"

#include <cmath>

namespace game {

void LiftBotonManager::Start() {
  std::vector<platform::MeshRenderer*> found;
  object().get_components_in_children(found, true);
  // Emptied first so that running Start again would not list a renderer twice.
  renderers.clear();
  for (platform::MeshRenderer* r : found) renderers.push_back(r->ref_as(r));
  if (auto* source = object().get_component<platform::AudioSource>()) audioSource = source->ref_as(source);
}

void LiftBotonManager::OnTriggerEnter(platform::Collider&) {
  SetBotonOnOff(true);
  PlayTicToc(true);
}

// Repeats the pressed state without the sound, so the tic plays once per entry. If one of two
// bodies leaves, the exit releases the button and the other body's next stay presses it again.
void LiftBotonManager::OnTriggerStay(platform::Collider&) {
  SetBotonOnOff(true);
}

void LiftBotonManager::OnTriggerExit(platform::Collider&) {
  SetBotonOnOff(false);
  PlayTicToc(false);
}

void LiftBotonManager::SetBotonOnOff(bool _flag) {
  platform::GameObject* button = boton.get();
  if (!button) return;
  auto& tweens = world().service<platform::TweenSystem>();
  const float height = _flag ? kPressedHeight : kReleasedHeight;
  // Asked again every physics step while a body stays: a move already heading there (or done)
  // is the same move, so it is not started again.
  const bool same = shown_ == _flag && (tweens.is_tweening(*button) || button->position().y == height);
  // shown_ starts empty and equals neither state, so the first request always sets both the move
  // and the textures.
  if (!same) {
    // The old move must end first, or a press and a release would both drive the button's height.
    tweens.kill_all(*button);
    // kButtonSpeed is a speed, not a duration: the full 0.1 travel takes 0.1 seconds, and a
    // reversal halfway takes 0.05.
    tweens.move_y(*button, height, kButtonSpeed).speed_based();
    for (const auto& ref : renderers)
      if (platform::MeshRenderer* r = ref.get())
        for (std::size_t i = 0; i < r->material_count(); ++i)
          if (platform::Material* m = r->material(i)) m->texture = _flag ? off : on;
  }
  shown_ = _flag;
}

void LiftBotonManager::PlayTicToc(bool _flag) {
  if (!GameManager::AA().sfxOnOff) return;
  if (platform::AudioSource* source = audioSource.get()) source->play_one_shot(_flag ? tic : toc);
}

}  // namespace game
