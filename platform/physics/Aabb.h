// World-space axis-aligned boxes and the ray and overlap tests the physics service runs on them.
#pragma once

#include "platform/core/Math.h"

#include <limits>
#include <utility>

namespace platform {

// Two boxes overlap only when they go into each other deeper than this on every axis, so boxes
// that merely share a face (neighbouring tiles, a switch volume on its own tile's neighbours) and
// the rounding of turned transforms do not count as contact.
inline constexpr float kOverlapTolerance = 1e-4f;

// A hit counts up to and including the ray's length; this much more absorbs float rounding of
// positions such as 0.6 - 0.5.
inline constexpr float kRayLengthTolerance = 1e-5f;

struct Aabb {
  Vec3 min{0.0f};
  Vec3 max{0.0f};

  Vec3 center() const { return (min + max) * 0.5f; }
  Vec3 size() const { return max - min; }
  // Closed box: a point on a face is inside.
  bool contains(const Vec3& p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
  }
};

inline bool overlaps(const Aabb& a, const Aabb& b, float tolerance = kOverlapTolerance) {
  return a.min.x + tolerance < b.max.x && b.min.x + tolerance < a.max.x && a.min.y + tolerance < b.max.y &&
         b.min.y + tolerance < a.max.y && a.min.z + tolerance < b.max.z && b.min.z + tolerance < a.max.z;
}

// A ray prepared once for testing against many boxes: unit direction, its inverse, and which
// axes it runs parallel to.
struct Ray {
  Vec3 origin{0.0f};
  Vec3 direction{0.0f, 0.0f, 1.0f};
  Vec3 inverse{0.0f};
  bool parallel[3] = {false, false, false};

  Ray(const Vec3& from, const Vec3& unit_direction) : origin(from), direction(unit_direction) {
    // Components this small count as zero; their inverse would overflow to infinity.
    constexpr float kParallel = 1e-12f;
    for (int i = 0; i < 3; ++i) {
      parallel[i] = direction[i] > -kParallel && direction[i] < kParallel;
      inverse[i] = parallel[i] ? 0.0f : 1.0f / direction[i];
    }
  }
};

// Distance along `ray` at which it enters `box`, or a negative value when it misses, passes
// behind the origin, or starts inside the box (a box holding the origin is never hit). An origin
// on a face with the ray heading in enters at distance 0; a ray along a face or through an edge
// touches the box and counts.
inline float entry_distance(const Aabb& box, const Ray& ray) {
  float enter = -std::numeric_limits<float>::infinity();
  float leave = std::numeric_limits<float>::infinity();
  for (int i = 0; i < 3; ++i) {
    if (ray.parallel[i]) {
      if (ray.origin[i] < box.min[i] || ray.origin[i] > box.max[i]) return -1.0f;
      continue;
    }
    float t1 = (box.min[i] - ray.origin[i]) * ray.inverse[i];
    float t2 = (box.max[i] - ray.origin[i]) * ray.inverse[i];
    if (t1 > t2) std::swap(t1, t2);
    if (t1 > enter) enter = t1;
    if (t2 < leave) leave = t2;
  }
  if (enter > leave || enter < 0.0f) return -1.0f;
  return enter + 0.0f;  // turns -0 (origin on a face) into 0
}

}  // namespace platform
