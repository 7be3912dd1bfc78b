// Layout arithmetic of the interface.
#include "platform/ui/UiLayout.h"

#include "platform/ui/RectTransform.h"

namespace platform {

// Maps rectangles down the tree: the canvas is an unscaled space from (0, 0), and each child's
// placement derives from its parent's.
Placement canvas_placement(Vec2 canvas_size) {
  return {Vec2{0.0f}, Vec2{1.0f}, Rect{Vec2{0.0f}, canvas_size}};
}

Placement place_child(const Placement& parent, const RectTransform& rect, float zoom) {
  const Vec2 parent_size = parent.local.size();
  const Vec2 a0 = parent.local.min + rect.anchor_min() * parent_size;
  const Vec2 a1 = parent.local.min + rect.anchor_max() * parent_size;
  // At zoom 2 a side stretched over a 300-wide parent is 150 locally; the doubled scale below
  // spans 300 again.
  const Vec2 size = (a1 - a0) / zoom + rect.size_delta();
  const Vec2 pivot_point = a0 + (a1 - a0) * rect.pivot() + rect.anchored_position() * zoom;
  Placement child;
  child.origin = parent.to_canvas(pivot_point);
  child.scale = parent.scale * rect.scale() * zoom;
  child.local = Rect{-rect.pivot() * size, (Vec2{1.0f} - rect.pivot()) * size};
  child.zoom = parent.zoom * zoom;
  return child;
}

}  // namespace platform
