// The level scenes "Level1", "Level2", "Level3" and the closing scene "Final": their registration in
// the scene list and their builders. A level scene holds the board, the characters' swipe input,
// the hint hand, the sound manager, the scene light, the camera rig, the environment, the level
// controller and its interface.
#pragma once

#include "game/level/LevelInterface.h"

#include <array>
#include <functional>
#include <string_view>

namespace platform {
class World;
class Scenes;
}  // namespace platform

namespace game {

// Position 0 of the scene list is the intro; the level scenes follow it, then "Final".
inline constexpr int kFirstLevelScenePosition = 1;
inline constexpr std::array<std::string_view, 3> kLevelScenes = {"Level1", "Level2", "Level3"};
inline constexpr std::string_view kFinalSceneName = "Final";
inline constexpr int kFinalScenePosition = kFirstLevelScenePosition + static_cast<int>(kLevelScenes.size());
// The level editor's scene (game/editor), after the intro video: where a host has it, the settings
// panel opens it and a guest level played from it leads back to it.
inline constexpr std::string_view kEditorSceneName = "Editor";
inline constexpr int kEditorScenePosition = 6;

// The camera of the default view sits this far from its rig (the camera's parent, which a level's
// camPosition places at the board's centre), looking down at it this many degrees. The level
// tool frames the catalogue's levels (camPosition, fieldOfView) for the same numbers.
inline constexpr float kCameraDistance = 40.0f;
inline constexpr float kCameraPitch = 45.0f;

// What a host adds to the scenes. `view` builds the light tagged "Light" and the camera rig with
// the main camera (default: build_level_view); `dress` runs last and may add looks and scenery (the
// window build). Both are optional.
struct LevelSceneHooks {
  std::function<void(platform::World&)> view;
  std::function<void(platform::World&)> dress;
};

// Registers the three level scenes and "Final" (positions 1 to 4). Names or positions already
// taken are refused by the scene service with an error line.
void register_level_scenes(platform::Scenes& scenes, const LevelSceneHooks& hooks = {});

// The stage of a level scene by name; "Level1" for a name that is not one of the three.
StageStyle stage_style(std::string_view scene);

// Builds the level scene of `stage` into `world` for the current level of the game state.
void build_level_scene(platform::World& world, const StageStyle& stage, const LevelSceneHooks& hooks = {});

// The default view: the light tagged "Light" casting soft shadows, and "CameraRig" at the current
// level's board centre holding the "Main Camera" (tagged "MainCamera"), which looks down at the
// rig along the screen diagonals; the sky in the stage colour.
void build_level_view(platform::World& world, const platform::Colour& sky);

// Builds the closing scene: thanks, the stars and medals earned, and the way back to the level
// select of the last level's scene.
void build_final_scene(platform::World& world, const LevelSceneHooks& hooks = {});

}  // namespace game
