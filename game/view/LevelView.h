// The view of a level scene: the camera rig over the board (which the level's camPosition places
// and the twist gesture turns), the camera in it looking at the board along the screen diagonals,
// the scene light tagged "Light", and the level's camera, fog and shadow settings applied at start.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace platform {
class World;
class Camera;
class Light;
class RenderSettings;
}  // namespace platform

namespace game {

struct Level;

// The field of view the screen's shape asks for, first match wins: ≥ 2.22 → 10.8°, ≥ 2.0 →
// 11.8°, ≥ 1.7 → 12.5°, ≥ 1.6 → 13.2°; narrower screens keep `scene_fov`.
float field_of_view_for_aspect(float aspect, float scene_fov);

// What the level start-up does to the view, in order: shadows off on the light tagged "Light"
// when the player turned them off or the device has none; the level's fog distances when set;
// the aspect ratio's field of view (logged as a warning line "Aspect Ratio: …"); the rig at the
// level's camPosition when set; the level's fieldOfView when above 0.
void apply_level_view(platform::World& world, const Level& level);

// Keeps its camera turned towards a point (the board's centre) from wherever the rig stands.
class LookAtBoard : public platform::Component {
 public:
  platform::ObjRef target_object;  // followed when set
  platform::Vec3 target{0.0f};
  void Update() override;
  void aim();
};

// Applies the level's view once the scene has started; where the level sets no camera position or
// fog, the rig stands over the board's centre and the fog starts just behind the board.
class LevelViewSetup : public platform::Component {
 public:
  static constexpr float kSceneFieldOfView = 30.0f;

  // Off where the level controller applies the level's view itself (its start routine).
  bool applyLevelView = true;

  void Start() override;
};

// Creates the view objects: "CameraRig" (the twist gesture turns it and springs it back), the
// "Main Camera" in it, and the "Light".
// `apply_level` false leaves the level's settings to the level controller.
void build_view_objects(platform::World& world, bool apply_level = true);

// The board's centre and the radius of the circle around it in the board plane, from the tiles of
// the current level.
void board_extent(const Level& level, platform::Vec3& centre, float& radius);

}  // namespace game
