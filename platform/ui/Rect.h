// An axis-aligned rectangle of the interface, min corner inclusive, max corner exclusive.
#pragma once

#include "platform/core/Math.h"

#include <algorithm>

namespace platform {

struct Rect {
  Vec2 min{0.0f};
  Vec2 max{0.0f};

  // The rectangle spanned by two corners in any order.
  static Rect spanning(Vec2 a, Vec2 b) { return {glm::min(a, b), glm::max(a, b)}; }

  Vec2 size() const { return max - min; }
  Vec2 center() const { return (min + max) * 0.5f; }
  // Half-open, so two rectangles that share an edge never both hold a point of it.
  bool contains(Vec2 p) const { return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y; }
  Rect scaled(float factor) const { return {min * factor, max * factor}; }
  bool operator==(const Rect&) const = default;
};

}  // namespace platform
