// Yaw and Euler helpers.
#include "platform/core/Math.h"

#include <cmath>

namespace platform {

// Turns yaw and Euler angles in degrees into GLM quaternions, reads yaw back, and holds the vector
// comparison and the hash.
Quat yaw_rotation(float degrees) {
  return glm::angleAxis(glm::radians(degrees), kUp);
}

float yaw_of(const Quat& q) {
  const Vec3 forward = q * Vec3(0.0f, 0.0f, 1.0f);
  // With x first, yaw is measured from +z towards +x: a forward of (1, 0, 0) gives atan2(1, 0),
  // which is 90 degrees.
  return glm::degrees(std::atan2(forward.x, forward.z));
}

Quat euler_rotation(const Vec3& degrees) {
  const Quat x = glm::angleAxis(glm::radians(degrees.x), Vec3(1, 0, 0));
  const Quat y = glm::angleAxis(glm::radians(degrees.y), Vec3(0, 1, 0));
  const Quat z = glm::angleAxis(glm::radians(degrees.z), Vec3(0, 0, 1));
  return y * x * z;
}

bool approx_equal(const Vec3& a, const Vec3& b, float tolerance) {
  return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance && std::abs(a.z - b.z) <= tolerance;
}

float hash01(std::uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  // Keeps 24 bits, which a float holds exactly, so both 0 and 1 can come out.
  return static_cast<float>(x & 0xffffffU) / static_cast<float>(0xffffffU);
}

}  // namespace platform
