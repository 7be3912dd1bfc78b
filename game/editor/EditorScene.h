// The level editor's scene, "Editor": the level being edited on the board's own templates under the
// level scenes' view, the editor's interface and its controller. It sits in the scene list after the
// intro video; the settings panel of a level scene opens it, and `zadarevu --edit` starts in it.
#pragma once

#include "game/level/LevelScene.h"
#include "platform/core/Component.h"

#include <filesystem>
#include <functional>

namespace platform {
class World;
class Scenes;
}  // namespace platform

namespace game::editor {

// What a host adds: `view` builds the light and the camera rig with the main camera (default: the
// level scenes' build_level_view); `dress` runs last and may add looks and scenery (the window).
struct EditorSceneHooks {
  std::function<void(platform::World&)> view;
  std::function<void(platform::World&)> dress;
};

// Registers the scene at kEditorScenePosition. `levelsFolder` is the catalogue's folder, for the way
// back into a game that has none set up yet.
void register_editor_scene(platform::Scenes& scenes, EditorSceneHooks hooks = {},
                           std::filesystem::path levelsFolder = {});

void build_editor_scene(platform::World& world, const EditorSceneHooks& hooks = {},
                        const std::filesystem::path& levelsFolder = {});

// Frames the editor's reach in the free rectangle of the screen, every frame, as the board framing
// frames a level: the rig over the reach's middle, the field of view and lens shift that fit it;
// not while a finger paints.
class EditorFraming : public platform::Component {
 public:
  void Update() override;
};

}  // namespace game::editor
