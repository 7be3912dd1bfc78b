// A world with a physics service and helpers that place box colliders, shared by the physics tests.
#pragma once

#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/host/HeadlessHost.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace physics_test {

using platform::Vec3;

// Members are public so that the build steps of case tables (lambdas) can use them.
class PhysicsFixture : public ::testing::Test {
 public:
  void SetUp() override { platform::log::set_stderr(false); }
  void TearDown() override { platform::log::set_stderr(true); }

  // A root object at `position` with a solid box of `size` centred on it (or at `center`).
  platform::GameObject& box(const std::string& name, const Vec3& position, const Vec3& size = Vec3(1.0f),
                            const Vec3& center = Vec3(0.0f), int layer = platform::kDefaultLayer) {
    platform::GameObject& object = world.create(name);
    object.set_position(position);
    object.set_layer(layer);
    object.add_component<platform::BoxCollider>(center, size);
    return object;
  }
  platform::GameObject& trigger(const std::string& name, const Vec3& position, const Vec3& size = Vec3(1.0f)) {
    platform::GameObject& object = world.create(name);
    object.set_position(position);
    object.add_component<platform::BoxCollider>(Vec3(0.0f), size, true);
    return object;
  }
  // Name of the nearest object hit, or "" for none.
  std::string first_hit(const Vec3& origin, const Vec3& direction, float length,
                        platform::LayerMask mask = platform::kAllLayers) {
    const auto hit = physics.raycast(origin, direction, length, mask);
    return hit ? hit->object->name() : std::string();
  }

  // Declared before the world, which may still call into recorders while it is torn down.
  std::vector<std::string> journal;
  platform::LogCapture captured;
  platform::World world;
  platform::Physics physics{world};
  platform::HeadlessHost host{world};
};

}  // namespace physics_test
