// Canvas scaling to the screen.
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace platform {

float Canvas::scale_factor(Vec2 screen_size) const {
  // A degenerate reference would divide by zero; fall back to the house reference.
  const Vec2 reference =
      (reference_resolution.x > 0.0f && reference_resolution.y > 0.0f) ? reference_resolution : kReferenceResolution;
  const float w = screen_size.x / reference.x;
  const float h = screen_size.y / reference.y;
  const float m = std::isnan(match) ? kDefaultMatch : std::clamp(match, 0.0f, 1.0f);
  return std::pow(w, 1.0f - m) * std::pow(h, m);
}

}  // namespace platform
