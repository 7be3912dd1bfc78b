// Canvas scaling to the screen.
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
bool usable(Vec2 reference) {
  return reference.x > 0.0f && reference.y > 0.0f;
}
}  // namespace

Vec2 Canvas::reference_for(Vec2 screen_size) const {
  if (portrait_reference && screen_size.y > screen_size.x && usable(*portrait_reference)) return *portrait_reference;
  // A degenerate reference would divide by zero; fall back to the house reference.
  return usable(reference_resolution) ? reference_resolution : kReferenceResolution;
}

float Canvas::scale_factor(Vec2 screen_size) const {
  const Vec2 reference = reference_for(screen_size);
  const float w = screen_size.x / reference.x;
  const float h = screen_size.y / reference.y;
  if (scale_mode == CanvasScale::Expand) return std::min(w, h);
  const float m = std::isnan(match) ? kDefaultMatch : std::clamp(match, 0.0f, 1.0f);
  return std::pow(w, 1.0f - m) * std::pow(h, m);
}

}  // namespace platform
