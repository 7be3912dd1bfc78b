// Scenery by environment.
#include "game/board/EnvironmentManager.h"

#include "game/state/GameAA.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/scene/Templates.h"

namespace game {

void EnvironmentManager::Start() {
  const GameAA& aa = GameManager::AA();
  const Level* level = CurrentLevel(aa);
  if (!level) return;
  const auto index = static_cast<std::size_t>(level->environment);
  if (index >= envs.size()) {
    platform::log::error("environment: level {} asks for scenery {} but the scene lists {}; no scenery",
                         aa.currentLevelID, index + 1, envs.size());
    return;
  }
  platform::GameObject* scenery = world().service<platform::Templates>().instantiate(envs[index]);
  if (!scenery) return;
  scenery->set_position(platform::Vec3(0.0f));
  scenery->set_rotation(platform::Quat(1.0f, 0.0f, 0.0f, 0.0f));
  scenery->set_parent(&object());
  scenery->set_local_scale(platform::Vec3(1.0f));
  scenery->set_local_rotation(platform::Quat(1.0f, 0.0f, 0.0f, 0.0f));
  if (!aa.supportsShadow) {
    if (auto* particles = scenery->get_component_in_children<platform::ParticleEmitter>(true)) {
      // NOTE: components cannot be destroyed one by one: the emitter's own object goes, unless it
      // is the scenery's root, whose emitter is switched off instead.
      if (&particles->object() == scenery) {
        particles->stop(true);
        particles->set_enabled(false);
      } else {
        world().destroy(particles->object());
      }
    }
  }
}

}  // namespace game
