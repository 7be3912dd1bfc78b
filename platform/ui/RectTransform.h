// The rectangle of an interface element inside its parent's: anchors, pivot, anchored position,
// size and scale, laid out in canvas units (see Canvas and Ui::screen_rect).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

// Layout, per axis, in the parent's rectangle P (canvas units, y up):
//   anchor corners   a0 = P.min + anchor_min × P.size,  a1 = P.min + anchor_max × P.size
//   size             (a1 − a0) + size_delta   (equal anchors: size_delta is the size)
//   pivot point      a0 + (a1 − a0) × pivot + anchored_position
//   rectangle        the size placed so that `pivot` (0..1 inside it) sits on the pivot point,
//                    then scaled about the pivot point by the element's (and its parents') scale.
// NOTE: the anchored position and the scale are the object's local position (x, y) and local
// scale (x, y), so the engine's move and scale tweens drive interface elements unchanged.
// Rotation of interface elements is not laid out.
class RectTransform : public Component {
 public:
  static constexpr Vec2 kDefaultSize{100.0f, 100.0f};

  const Vec2& anchor_min() const { return anchor_min_; }
  const Vec2& anchor_max() const { return anchor_max_; }
  void set_anchors(Vec2 min, Vec2 max);
  void set_anchor(Vec2 anchor) { set_anchors(anchor, anchor); }

  const Vec2& pivot() const { return pivot_; }
  void set_pivot(Vec2 pivot) { pivot_ = pivot; }

  const Vec2& size_delta() const { return size_delta_; }
  void set_size_delta(Vec2 size) { size_delta_ = size; }

  Vec2 anchored_position() const;
  void set_anchored_position(Vec2 position);

  Vec2 scale() const;
  void set_scale(Vec2 scale);

  // One call for the usual fixed-size element: anchor and pivot at `anchor`, placed at `position`.
  void place(Vec2 anchor, Vec2 position, Vec2 size);
  // Fills the parent, inset by `inset` on every side.
  void stretch(float inset = 0.0f);

 private:
  Vec2 anchor_min_{0.5f};
  Vec2 anchor_max_{0.5f};
  Vec2 pivot_{0.5f};
  Vec2 size_delta_ = kDefaultSize;
};

}  // namespace platform
