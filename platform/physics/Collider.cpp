// Box colliders: their world box and how they join and leave the physics service.
#include "platform/physics/Collider.h"

#include "platform/core/World.h"
#include "platform/physics/Physics.h"

#include <cmath>

namespace platform {

namespace {

// Entries of a rotation matrix this close to 0 or 1 are taken as exact, so a box turned by a
// multiple of 90 degrees keeps its exact size instead of growing by rounding dust.
constexpr float kRightAngleSnap = 1e-6f;

float snapped(float v) {
  const float a = std::fabs(v);
  if (a < kRightAngleSnap) return 0.0f;
  if (a > 1.0f - kRightAngleSnap) return 1.0f;
  return a;
}

}  // namespace

Aabb box_in_world(const GameObject& object, const Vec3& center, const Vec3& size) {
  const Vec3& scale = object.lossy_scale();
  const Quat& rotation = object.rotation();
  const Vec3 middle = object.position() + rotation * (scale * center);
  const Vec3 half = glm::abs(scale * size) * 0.5f;
  const glm::mat3 turn = glm::mat3_cast(rotation);
  Vec3 extent{0.0f};
  // Column-major: turn[column][row]. Each world axis gathers the local half sizes it turns into.
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column) extent[row] += snapped(turn[column][row]) * half[column];
  return {middle - extent, middle + extent};
}

Aabb BoxCollider::world_box() const {
  return box_in_world(object(), center, size);
}

void BoxCollider::Awake() {
  if (Physics* physics = world().find_service<Physics>()) physics->add(*this);
}

void BoxCollider::OnDestroy() {
  if (Physics* physics = physics_service()) physics->remove(*this);
}

}  // namespace platform
