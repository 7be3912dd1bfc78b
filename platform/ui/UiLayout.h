// Layout arithmetic of the interface: where each element's rectangle lies on its canvas.
#pragma once

#include "platform/core/Math.h"
#include "platform/ui/Rect.h"

namespace platform {

class RectTransform;

// How an element's own space maps onto its canvas: canvas point = origin + scale × local point.
// Its own space has the pivot point at (0, 0); `local` is its rectangle there.
struct Placement {
  Vec2 origin{0.0f};
  Vec2 scale{1.0f};
  Rect local;
  float zoom = 1.0f;  // of the interface text size: texts here are drawn this much larger

  Rect canvas_rect() const { return Rect::spanning(origin + scale * local.min, origin + scale * local.max); }
  Vec2 to_canvas(Vec2 local_point) const { return origin + scale * local_point; }
};

// The canvas itself: its whole rectangle, from (0, 0) to `canvas_size`.
Placement canvas_placement(Vec2 canvas_size);
// A child element with a rect transform inside `parent` (see RectTransform for the rules). With a
// `zoom` (the interface text size, see TextZoom) the element is laid out as if its parent were
// that much smaller and then scaled up by it: its offset from its anchors, its own size and
// everything in it grow, while a side stretched across the parent still spans it.
Placement place_child(const Placement& parent, const RectTransform& rect, float zoom = 1.0f);

}  // namespace platform
