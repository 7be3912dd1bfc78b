// Screen-space transform recognizer: threshold, mean drag and two-finger twist.
#include "platform/input/TransformGesture.h"

#include <glm/gtc/constants.hpp>

#include <cmath>

namespace platform {

namespace {

// The signed angle from before to after, within -180 to 180. From {10, 0} to {0, 10} the cross
// product is 100 and the dot product 0, which gives 90. A turn of 190 degrees within one update
// therefore reads as -170.
float twist_degrees(Vec2 before, Vec2 after) {
  if (glm::length(before) < TransformGesture::kMinTwistSpanPixels ||
      glm::length(after) < TransformGesture::kMinTwistSpanPixels)
    return 0.0f;
  const float cross = before.x * after.y - before.y * after.x;
  const float dot = glm::dot(before, after);
  return glm::degrees(std::atan2(cross, dot));
}

}  // namespace

// Measures the straight distance from where each finger went down, so small movements back and
// forth do not add up.
bool TransformGesture::moved_far_enough() const {
  for (const Finger& f : fingers())
    if (glm::length(f.position - f.down_position) >= min_movement_pixels) return true;
  return false;
}

void TransformGesture::on_flush() {
  if (fingers().empty()) return;
  if (!transforming_) {
    if (!moved_far_enough()) return;
    transforming_ = true;
    // Positions are not marked reported until the threshold is passed, so this first update
    // spans everything since the fingers went down.
    report();
    // The deltas are already set here, so handlers of the start can read them. A false result ends
    // the update before transformed is raised.
    if (!raise(transform_started)) return;
    raise(transformed);
    return;
  }
  report();
  raise(transformed);
}

void TransformGesture::report() {
  const auto& f = fingers();
  Vec2 sum{0.0f};
  for (const Finger& finger : f) sum += finger.position - finger.reported_position;
  delta_position_ = sum / static_cast<float>(f.size());
  delta_rotation_ = f.size() >= 2
                        ? twist_degrees(f[1].reported_position - f[0].reported_position, f[1].position - f[0].position)
                        : 0.0f;
  // Must come last: both deltas above are measured from the reported positions that this moves on.
  mark_reported();
}

void TransformGesture::on_up(const Finger&) {
  if (!fingers().empty() || !transforming_) return;
  // State is cleared before the event, so handlers of completed see no transform and zero deltas.
  transforming_ = false;
  delta_position_ = Vec2{0.0f};
  delta_rotation_ = 0.0f;
  raise(completed);
}

void TransformGesture::on_reset() {
  transforming_ = false;
  delta_position_ = Vec2{0.0f};
  delta_rotation_ = 0.0f;
}

}  // namespace platform
