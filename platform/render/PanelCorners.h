// How round a plain panel's corners are: a fixed radius at the interface's scale (never more than
// half the shorter side), and square where the panel meets the edge of the screen, so a bar along
// the edge shows no scene through its outer corners.
#pragma once

#include "platform/core/Math.h"
#include "platform/ui/Rect.h"

#include <glm/vec4.hpp>

namespace platform {

inline constexpr float kPanelCornerPixels = 22.0f;  // at the interface's reference size

// The radii of the corners bottom left, bottom right, top right and top left, in pixels.
glm::vec4 panel_corner_radii(const Rect& rect, Vec2 screen, float scale);

}  // namespace platform
