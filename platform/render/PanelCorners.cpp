// Corner radii of plain panels.
#include "platform/render/PanelCorners.h"

#include <algorithm>

namespace platform {

glm::vec4 panel_corner_radii(const Rect& rect, Vec2 screen, float scale) {
  constexpr float kEdge = 0.5f;  // within half a pixel of the screen's edge
  const Vec2 size = rect.size();
  const float radius = std::clamp(kPanelCornerPixels * scale, 0.0f, std::min(size.x, size.y) * 0.5f);
  const bool left = rect.min.x <= kEdge, right = rect.max.x >= screen.x - kEdge;
  const bool bottom = rect.min.y <= kEdge, top = rect.max.y >= screen.y - kEdge;
  const auto corner = [radius](bool on_edge_a, bool on_edge_b) { return on_edge_a || on_edge_b ? 0.0f : radius; };
  return {corner(left, bottom), corner(right, bottom), corner(right, top), corner(left, top)};
}

}  // namespace platform
