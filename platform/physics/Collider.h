// Colliders: the solid or trigger volume of a scene object, seen by ray casts and trigger volumes.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/Aabb.h"

#include <cstdint>

namespace platform {

class Physics;

// Base of every collider shape. A solid collider stops rays and sets off trigger volumes; a trigger
// collider is never hit by a ray and reports the solid colliders that enter, stay in and leave it
// to the components of both objects. Disabled colliders and colliders of inactive objects take
// part in nothing.
class Collider : public Component {
 public:
  bool is_trigger = false;

  // The box this collider covers in world space, read from the object's current transform.
  virtual Aabb world_box() const = 0;

  // Order in which the physics service met the collider; ray casts break distance ties by it.
  std::uint64_t creation_order() const { return creation_order_; }
  bool registered() const { return physics_ != nullptr; }

 protected:
  Collider() = default;
  Physics* physics_service() const { return physics_; }

 private:
  friend class Physics;

  Physics* physics_ = nullptr;
  std::uint64_t creation_order_ = 0;
};

// A box given in the object's local space: `center` is its middle and `size` its full extent,
// before the object's scale. In world space the box is moved, turned and scaled with the object
// and taken as the axis-aligned box around the result (boxes of objects turned by multiples of
// 90 degrees stay exact).
class BoxCollider : public Collider {
 public:
  Vec3 center{0.0f};
  Vec3 size{1.0f};

  BoxCollider() = default;
  BoxCollider(const Vec3& box_center, const Vec3& box_size, bool trigger = false) : center(box_center), size(box_size) {
    is_trigger = trigger;
  }

  Aabb world_box() const override;

  // Joins the world's physics service; colliders made before the service joins when it starts.
  void Awake() override;
  void OnDestroy() override;
};

// The world box of a local box (`center`, `size`) on `object`.
Aabb box_in_world(const GameObject& object, const Vec3& center, const Vec3& size);

}  // namespace platform
