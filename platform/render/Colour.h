// Colours of the render and interface models: linear RGBA, each channel in [0, 1].
#pragma once

#include <glm/glm.hpp>

namespace platform {

using Colour = glm::vec4;

inline constexpr Colour kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Colour kBlack{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Colour kClear{0.0f, 0.0f, 0.0f, 0.0f};

}  // namespace platform
