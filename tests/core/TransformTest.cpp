// World and local transforms through a hierarchy.
#include "platform/core/World.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// The tolerance is needed because a rotation by 90 degrees in float leaves tiny remainders where
// exact zeros are expected.
void expect_near(const Vec3& a, const Vec3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-5f);
  EXPECT_NEAR(a.y, b.y, 1e-5f);
  EXPECT_NEAR(a.z, b.z, 1e-5f);
}

TEST(Transform, YawPlusNinetyTurnsPlusZIntoPlusX) {
  expect_near(yaw_rotation(90.0f) * Vec3(0, 0, 1), Vec3(1, 0, 0));
  EXPECT_NEAR(yaw_of(yaw_rotation(-90.0f)), -90.0f, 1e-4f);
}

// The parent's scale doubles the child's offset (0, 0, 1) and its yaw turns it to (2, 0, 0), which
// added to (10, 0, 0) gives 12. The way back divides by the scale: a world offset of 1 in y
// becomes 0.5 locally.
TEST(Transform, ChildFollowsParentPositionRotationAndScale) {
  World world;
  GameObject& parent = world.create("parent");
  GameObject& child = world.create("child", &parent);
  child.set_local_position({0, 0, 1});
  parent.set_position({10, 0, 0});
  parent.set_local_yaw(90.0f);
  parent.set_local_scale(Vec3(2.0f));
  expect_near(child.position(), Vec3(12, 0, 0));
  child.set_position({10, 1, 0});
  expect_near(child.local_position(), Vec3(0, 0.5f, 0));
}

// With true the local position is recomputed, 1 - 5 = -4 in x. With false the local position is
// kept and becomes the world position once there is no parent.
TEST(Transform, ReparentingKeepsTheWorldPositionWhenAsked) {
  World world;
  GameObject& a = world.create("a");
  GameObject& b = world.create("b");
  a.set_position({5, 0, 0});
  b.set_position({1, 2, 3});
  b.set_parent(&a, true);
  expect_near(b.position(), Vec3(1, 2, 3));
  expect_near(b.local_position(), Vec3(-4, 2, 3));
  b.set_parent(nullptr, false);
  expect_near(b.position(), Vec3(-4, 2, 3));
}

// Reading the version does not raise it, while moving only the parent raises the child's.
TEST(Transform, VersionGrowsOnlyWhenTheWorldTransformChanged) {
  World world;
  GameObject& parent = world.create("parent");
  GameObject& child = world.create("child", &parent);
  const auto v0 = child.transform_version();
  EXPECT_EQ(child.transform_version(), v0);
  parent.set_position({1, 0, 0});
  EXPECT_GT(child.transform_version(), v0);
}

TEST(Transform, DeactivatingAParentDeactivatesTheChildInTheHierarchy) {
  World world;
  GameObject& parent = world.create("parent");
  GameObject& child = world.create("child", &parent);
  parent.set_active(false);
  // The child's own flag is untouched, so it comes back by itself when the parent is activated
  // again.
  EXPECT_TRUE(child.active_self());
  EXPECT_FALSE(child.active_in_hierarchy());
  parent.set_active(true);
  EXPECT_TRUE(child.active_in_hierarchy());
}

}  // namespace
