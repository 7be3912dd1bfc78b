// What the window build adds to the level editor's scene: the board's dressing on its picture of the
// level, the characters' looks on their stand-ins, the meshes of the editor's marks, and the scenery
// of the level's environment, which follows the scenery button.
#pragma once

#include "platform/core/Component.h"

#include <optional>
#include <string>
#include <vector>

namespace platform {
class World;
}

namespace game::window {

// The scene's dress hook.
void dress_editor_scene(platform::World& world);

// Puts the scenery of the edited level's environment under its object, again whenever it changes.
class EditorScenery : public platform::Component {
 public:
  std::vector<std::string> envs;  // template names, one per EnvType value in order
  void Update() override;

 private:
  std::optional<int> shown_;
  platform::ObjRef scenery_;
};

}  // namespace game::window
