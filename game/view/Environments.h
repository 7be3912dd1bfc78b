// The scenery templates "Environment1" … "Environment15", one per EnvType: a ground under the
// board in the environment's colours, props around it (trees, pines, rocks, crystals, cacti,
// clouds), a sky colour that the fog shares, and a particle drift (fireflies, snow, sparks).
#pragma once

#include "platform/core/Component.h"
#include "platform/render/Colour.h"

#include <string>
#include <vector>

namespace platform {
class MeshLibrary;
class Templates;
}  // namespace platform

namespace game {

inline constexpr int kEnvironmentCount = 15;

// The template names in EnvType order, as EnvironmentManager::envs wants them.
std::vector<std::string> environment_template_names();

// Registers the scenery meshes and the fifteen templates. Again is harmless.
void register_environments(platform::Templates& templates, platform::MeshLibrary& meshes);

// Sets the main camera's background and the fog colour to the scenery's sky when it starts.
class SceneryPalette : public platform::Component {
 public:
  platform::Colour sky{0.5f, 0.7f, 0.9f, 1.0f};
  void Start() override;
};

}  // namespace game
