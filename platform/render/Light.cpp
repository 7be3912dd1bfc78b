// The directional light model.
#include "platform/render/Light.h"

#include "platform/core/Object.h"
#include "platform/device/Log.h"

#include <algorithm>
#include <cmath>

namespace platform {

// Checks shadow strength and intensity before storing them, keeping the old value on refusal, and
// derives the light's direction from its object's rotation.
void Light::set_shadow_strength(float strength) {
  // Tested first because std::clamp would let NaN through.
  if (std::isnan(strength)) {
    log::error("light \"{}\": shadow strength is not a number; kept {}", object().name(), shadow_strength_);
    return;
  }
  shadow_strength_ = std::clamp(strength, 0.0f, 1.0f);
}

void Light::set_intensity(float intensity) {
  // Negated so that NaN, which fails the comparison, is refused too.
  if (!(intensity >= 0.0f) || std::isinf(intensity)) {
    log::error("light \"{}\": intensity {} is not a finite value of 0 or more; kept {}", object().name(), intensity,
               intensity_);
    return;
  }
  intensity_ = intensity;
}

Vec3 Light::direction() const {
  return glm::normalize(object().rotation() * Vec3{0.0f, 0.0f, 1.0f});
}

}  // namespace platform
