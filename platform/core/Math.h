// Vector and rotation types of the engine (GLM) and the yaw helpers the board uses.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Quat = glm::quat;

inline constexpr Vec3 kUp{0.0f, 1.0f, 0.0f};

// Yaw is a turn about +y, positive clockwise seen from above: a yaw of +90 degrees turns +z into +x.
Quat yaw_rotation(float degrees);
// The yaw of a rotation in degrees, in (-180, 180].
float yaw_of(const Quat& q);
// Rotation from Euler angles in degrees, applied z, then x, then y (the usual engine order).
Quat euler_rotation(const Vec3& degrees);

bool approx_equal(const Vec3& a, const Vec3& b, float tolerance = 1e-4f);

}  // namespace platform
