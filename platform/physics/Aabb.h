// World-space axis-aligned boxes and the ray and overlap tests the physics service runs on them.
#pragma once

#include "platform/core/Math.h"

#include <algorithm>
#include <limits>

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

// A ray prepared once for testing against many boxes. Axes along which the direction is below
// kParallel count as parallel: their inverse is 0 (so slab distances stay finite), the biases
// widen that slab to the whole line, and whether the origin lies within it is checked apart.
// A ray parallel to two axes (every probe of the board) takes a shorter test.
struct Ray {
  static constexpr float kParallel = 1e-7f;

  Vec3 origin{0.0f};
  Vec3 direction{0.0f, 0.0f, 1.0f};
  Vec3 inverse{0.0f};
  Vec3 enter_bias{0.0f};
  Vec3 leave_bias{0.0f};
  bool parallel[3] = {false, false, false};
  // For a ray along one axis: that axis, whether it runs towards +, and the two others.
  int axis = -1;
  bool positive = true;
  int across[2] = {0, 0};

  Ray(const Vec3& from, const Vec3& unit_direction) : origin(from), direction(unit_direction) {
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    int moving = 0;
    for (int i = 0; i < 3; ++i) {
      const float d = component(direction, i);
      parallel[i] = d > -kParallel && d < kParallel;
      set_component(inverse, i, parallel[i] ? 0.0f : 1.0f / d);
      set_component(enter_bias, i, parallel[i] ? -kInfinity : 0.0f);
      set_component(leave_bias, i, parallel[i] ? kInfinity : 0.0f);
      if (!parallel[i]) {
        ++moving;
        axis = i;
        positive = d > 0.0f;
      }
    }
    if (moving != 1) {
      axis = -1;
    } else {
      across[0] = axis == 0 ? 1 : 0;
      across[1] = axis == 2 ? 1 : 2;
    }
  }
  static float component(const Vec3& v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; }
  static void set_component(Vec3& v, int i, float value) { (i == 0 ? v.x : i == 1 ? v.y : v.z) = value; }
};

// One axis of the slab test: narrows [enter, leave] to where the ray is within the box's slab.
inline void clip_axis(float lo, float hi, float origin, float inverse, float enter_bias, float leave_bias,
                      bool parallel, float& enter, float& leave, bool& outside) {
  const float t1 = (lo - origin) * inverse;
  const float t2 = (hi - origin) * inverse;
  enter = std::max(enter, std::min(t1, t2) + enter_bias);
  leave = std::min(leave, std::max(t1, t2) + leave_bias);
  outside |= parallel & ((origin < lo) | (origin > hi));
}

// Distance along `ray` at which it enters the box, or a negative value when it misses, passes
// behind the origin, or starts inside the box (a box holding the origin is never hit). An origin
// on a face with the ray heading in enters at distance 0; a ray along a face or through an edge
// touches the box and counts. Any direction; free of branches.
inline float slab_entry_distance(const float lo[3], const float hi[3], const Ray& ray) {
  bool outside = false;
  float enter = -std::numeric_limits<float>::infinity();
  float leave = std::numeric_limits<float>::infinity();
  clip_axis(lo[0], hi[0], ray.origin.x, ray.inverse.x, ray.enter_bias.x, ray.leave_bias.x, ray.parallel[0], enter,
            leave, outside);
  clip_axis(lo[1], hi[1], ray.origin.y, ray.inverse.y, ray.enter_bias.y, ray.leave_bias.y, ray.parallel[1], enter,
            leave, outside);
  clip_axis(lo[2], hi[2], ray.origin.z, ray.inverse.z, ray.enter_bias.z, ray.leave_bias.z, ray.parallel[2], enter,
            leave, outside);
  if (outside | (enter > leave) | (enter < 0.0f)) return -1.0f;
  return enter + 0.0f;  // turns -0 (origin on a face) into 0
}

// The same answer for a ray along one axis (ray.axis >= 0), in a handful of operations.
inline float axis_entry_distance(const float lo[3], const float hi[3], const Ray& ray, const float origin[3]) {
  const int a = ray.axis;
  const int b = ray.across[0];
  const int c = ray.across[1];
  if ((origin[b] < lo[b]) | (origin[b] > hi[b]) | (origin[c] < lo[c]) | (origin[c] > hi[c])) return -1.0f;
  const float enter = ray.positive ? lo[a] - origin[a] : origin[a] - hi[a];
  return enter < 0.0f ? -1.0f : enter + 0.0f;
}

inline float entry_distance(const Aabb& box, const Ray& ray) {
  const float lo[3] = {box.min.x, box.min.y, box.min.z};
  const float hi[3] = {box.max.x, box.max.y, box.max.z};
  if (ray.axis < 0) return slab_entry_distance(lo, hi, ray);
  const float origin[3] = {ray.origin.x, ray.origin.y, ray.origin.z};
  return axis_entry_distance(lo, hi, ray, origin);
}

}  // namespace platform
