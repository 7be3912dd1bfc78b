// Scrolling surface pictures.
#include "game/startup/AnimatedTexture.h"

#include "game/state/GameAA.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Clock.h"
#include "platform/core/Object.h"
#include "platform/render/MeshRenderer.h"

#include <cmath>

namespace game {

void AnimatedTexture::Start() {
  if (auto* r = object().get_component<platform::MeshRenderer>()) renderer_ = r->ref_as(r);
  if (_audio) {
    auto& source = object().add_component<platform::AudioSource>();
    source.set_loop(true);
    source.set_clip(_audio);
    source.play();
    source_ = source.ref_as(&source);
  }
}

void AnimatedTexture::Update() {
  if (easeType == EaseType::Lineal) {
    offSet -= clock().delta() * offSetSpeed;
  } else {
    offSet -= static_cast<float>(std::sin(clock().game_time())) * offSetSpeed * kSinScale;
  }
  // The picture repeats every whole unit; only the fraction reaches the material, so the drawn
  // offset keeps its precision however long the level runs.
  if (platform::MeshRenderer* r = renderer_.get())
    if (platform::Material* m = r->material(static_cast<std::size_t>(materialIndex)))
      m->texture_offset = offSet - glm::floor(offSet);
  if (platform::AudioSource* s = source_.get()) {
    const GameAA& aa = GameManager::AA();
    s->set_mute(!aa.sfxOnOff || aa.showWin || aa.isGameOver);
  }
}

}  // namespace game
