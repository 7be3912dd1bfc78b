// The camera model.
#include "platform/render/Camera.h"

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/render/RenderSettings.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace platform {

void Camera::set_field_of_view(float degrees) {
  if (std::isnan(degrees)) {
    log::error("camera \"{}\": field of view is not a number; kept {}", object().name(), field_of_view_);
    return;
  }
  field_of_view_ = std::clamp(degrees, kMinFieldOfView, kMaxFieldOfView);
}

void Camera::set_clip_planes(float near_clip, float far_clip) {
  if (!(near_clip > 0.0f && far_clip > near_clip) || std::isinf(far_clip)) {
    log::error("camera \"{}\": clip planes {} .. {} need 0 < near < far; kept {} .. {}", object().name(), near_clip,
               far_clip, near_, far_);
    return;
  }
  near_ = near_clip;
  far_ = far_clip;
}

float Camera::aspect() const {
  if (const RenderSettings* render = world().find_service<RenderSettings>()) return render->screen_aspect();
  return RenderSettings::kReferenceWidth / RenderSettings::kReferenceHeight;
}

glm::mat4 Camera::view_matrix() const {
  const Vec3 eye = object().position();
  const Quat rotation = object().rotation();
  const Vec3 forward = rotation * Vec3{0.0f, 0.0f, 1.0f};
  const Vec3 up = rotation * kUp;
  return glm::lookAt(eye, eye + forward, up);
}

glm::mat4 Camera::projection_matrix() const {
  return glm::perspective(glm::radians(field_of_view_), aspect(), near_, far_);
}

}  // namespace platform
