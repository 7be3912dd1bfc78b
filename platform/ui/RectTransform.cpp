// Interface element rectangles.
#include "platform/ui/RectTransform.h"

#include "platform/core/Object.h"

namespace platform {

// Anchors, pivot and size are held here, while position and scale are read from and written to the
// object's local transform, whose z is carried over on each write.
void RectTransform::set_anchors(Vec2 min, Vec2 max) {
  anchor_min_ = min;
  anchor_max_ = max;
}

Vec2 RectTransform::anchored_position() const {
  const Vec3& p = object().local_position();
  return {p.x, p.y};
}

void RectTransform::set_anchored_position(Vec2 position) {
  const Vec3& p = object().local_position();
  object().set_local_position({position.x, position.y, p.z});
}

Vec2 RectTransform::scale() const {
  const Vec3& s = object().local_scale();
  return {s.x, s.y};
}

void RectTransform::set_scale(Vec2 scale) {
  const Vec3& s = object().local_scale();
  object().set_local_scale({scale.x, scale.y, s.z});
}

void RectTransform::place(Vec2 anchor, Vec2 position, Vec2 size) {
  set_anchor(anchor);
  pivot_ = anchor;
  size_delta_ = size;
  set_anchored_position(position);
}

void RectTransform::stretch(float inset) {
  set_anchors(Vec2{0.0f}, Vec2{1.0f});
  pivot_ = Vec2{0.5f};
  // The size delta is added to the parent's size, so an inset of 10 gives -20, which the centred
  // pivot splits into 10 units on each side.
  size_delta_ = Vec2{-2.0f * inset};
  set_anchored_position(Vec2{0.0f});
}

}  // namespace platform
