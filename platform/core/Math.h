// Vector and rotation types of the engine (GLM), the yaw helpers the board uses and a fixed hash.
#pragma once

#include <cstdint>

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

// A value in [0, 1] well scattered from any integer: a fixed mix with no state, for spreads that
// must come out the same on every run and every frame (scenery props, particle paths).
float hash01(std::uint32_t x);

}  // namespace platform
