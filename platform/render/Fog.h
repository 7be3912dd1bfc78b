// Linear distance fog of the scene: off or on, start and end distances, colour.
#pragma once

#include "platform/render/Colour.h"

namespace platform {

struct Fog {
  static constexpr float kDefaultStart = 0.0f;
  static constexpr float kDefaultEnd = 300.0f;

  bool enabled = false;
  float start = kDefaultStart;  // distance from the camera at which fog begins
  float end = kDefaultEnd;      // distance at which fog hides everything
  Colour colour{0.5f, 0.5f, 0.5f, 1.0f};

  // How much fog covers a point at `distance` from the camera: 0 clear, 1 fully fogged.
  // An end at or before the start fogs everything from the start on, never dividing by zero.
  float amount(float distance) const;
};

}  // namespace platform
