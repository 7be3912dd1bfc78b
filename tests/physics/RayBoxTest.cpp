// The ray-box test: the short test for rays along an axis agrees with the general one everywhere,
// including boxes that touch, hold or lie behind the origin.
#include "platform/physics/Aabb.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace platform;

namespace {

TEST(RayBoxTest, AxisTestAgreesWithTheGeneralTestOnEveryLatticeBox) {
  // Every interval between these values on every axis: boxes in front, behind, around the
  // origin, touching it with a face, an edge or a corner, and flat ones.
  const float marks[] = {-2.0f, -1.0f, -0.5f, 0.0f, 0.5f, 1.0f, 2.0f};
  std::vector<std::pair<float, float>> intervals;
  for (float lo : marks)
    for (float hi : marks)
      if (lo <= hi) intervals.emplace_back(lo, hi);
  const Vec3 axes[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  const Vec3 origin{0.0f};
  const float origin_array[3] = {0.0f, 0.0f, 0.0f};
  int hits = 0;
  int checked = 0;
  for (const Vec3& axis : axes) {
    const Ray ray(origin, axis);
    ASSERT_GE(ray.axis, 0);
    for (const auto& x : intervals)
      for (const auto& y : intervals)
        for (const auto& z : intervals) {
          const float lo[3] = {x.first, y.first, z.first};
          const float hi[3] = {x.second, y.second, z.second};
          const float quick = axis_entry_distance(lo, hi, ray, origin_array);
          const float general = slab_entry_distance(lo, hi, ray);
          ++checked;
          if (quick >= 0.0f) ++hits;
          ASSERT_EQ(quick, general) << "box (" << lo[0] << "," << lo[1] << "," << lo[2] << ")-(" << hi[0] << ","
                                    << hi[1] << "," << hi[2] << ") along (" << axis.x << "," << axis.y << "," << axis.z
                                    << ")";
        }
  }
  EXPECT_EQ(checked, 6 * 28 * 28 * 28);
  EXPECT_GT(hits, 0);
}

TEST(RayBoxTest, GeneralTestOnSlantedRays) {
  struct Case {
    const char* label;
    Vec3 direction;
    Aabb box;
    float expected;  // negative for a miss
  };
  const float root2 = std::sqrt(2.0f);
  const Case cases[] = {
      {"diagonal into the near corner's faces", {1, 1, 0}, {{2.5f, 2.5f, -0.5f}, {3.5f, 3.5f, 0.5f}}, 2.5f * root2},
      {"diagonal entering through the x face", {1, 1, 0}, {{2.0f, 1.0f, -1.0f}, {4.0f, 5.0f, 1.0f}}, 2.0f * root2},
      {"diagonal passing beside", {1, 1, 0}, {{2.0f, -1.0f, -1.0f}, {3.0f, 1.0f, 1.0f}}, -1.0f},
      {"diagonal through a corner only", {1, 1, 0}, {{1.0f, -1.0f, -1.0f}, {2.0f, 1.0f, 1.0f}}, root2},
      {"slanted ray from inside", {1, 2, 3}, {{-1.0f, -1.0f, -1.0f}, {1.0f, 1.0f, 1.0f}}, -1.0f},
      {"slanted ray with the box behind", {1, 1, 1}, {{-3.0f, -3.0f, -3.0f}, {-2.0f, -2.0f, -2.0f}}, -1.0f},
      {"nearly along x counts as along x", {1, 1e-9f, 0}, {{2.0f, 0.0f, -1.0f}, {3.0f, 1.0f, 1.0f}}, 2.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const Ray ray(Vec3(0.0f), glm::normalize(c.direction));
    const float got = entry_distance(c.box, ray);
    if (c.expected < 0.0f) {
      EXPECT_LT(got, 0.0f);
    } else {
      EXPECT_NEAR(got, c.expected, 1e-5f);
    }
  }
}

}  // namespace
