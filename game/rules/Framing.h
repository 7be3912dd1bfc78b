// How a level is framed on screen: camera rig position, field of view and fog from its board.
//
// The level camera looks at the board diagonally (screen up-right is +z, screen down-right is
// +x) from kCameraDistance units away along its view axis, kCameraPitch degrees down. Its rig (the
// camera's parent, which `camPosition` places) stands at the centre of the board's bounding box,
// half a floor up. The field of view is the angle that holds the board's extent across the screen
// diagonals (plus a margin of kFrameMargin slots) at kReferenceAspect; the fog starts just behind
// the board's far edge and is thick kFogDepth units later, so the scenery fades, never the board.
#pragma once

#include "game/state/Records.h"

namespace game::rules {

inline constexpr float kCameraDistance = 40.0f;
inline constexpr float kCameraPitch = 45.0f;
inline constexpr float kReferenceAspect = 16.0f / 9.0f;
inline constexpr float kFrameMargin = 1.0f;
inline constexpr float kFogDepth = 25.0f;
inline constexpr float kRigHeight = 0.25f;

struct Framing {
  platform::Vec3 camPosition{0.0f};
  float fieldOfView = 0.0f;
  platform::Vec2 fogDistance{0.0f};
};

// The framing of the level's tiles (Slot records included: they are places of the grid).
Framing frame_board(const Level& level);

// Sets camPosition, fieldOfView and fogDistance of the level from frame_board.
void apply_framing(Level& level);

}  // namespace game::rules
