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

// Refuses unusable settings, and turns the camera's own values and its object's pose into view,
// projection and clip matrices, then into pixels. Each matrix is worked out afresh at the call, so
// nothing goes stale when the object moves. world_to_clip joins the two right-handed matrices with
// the mirror, and world_to_screen builds on it.
void Camera::set_field_of_view(float degrees) {
  if (std::isnan(degrees)) {
    log::error("camera \"{}\": field of view is not a number; kept {}", object().name(), field_of_view_);
    return;
  }
  field_of_view_ = std::clamp(degrees, kMinFieldOfView, kMaxFieldOfView);
}

void Camera::set_clip_planes(float near_clip, float far_clip) {
  // Written as a negated test so that a NaN, which fails every comparison here, is refused too; an
  // infinite far plane passes the order test and needs its own check.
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

void Camera::set_lens_shift(Vec2 shift) {
  if (!std::isfinite(shift.x) || !std::isfinite(shift.y)) {
    log::error("camera \"{}\": lens shift is not a finite number; kept ({}, {})", object().name(), lens_shift_.x,
               lens_shift_.y);
    return;
  }
  lens_shift_ = shift;
}

glm::mat4 Camera::projection_matrix() const {
  glm::mat4 projection = glm::perspective(glm::radians(field_of_view_), aspect(), near_, far_);
  // Clip x and y gain shift × w, so every point moves by `shift` in normalized screen units (x
  // the other way round: world_to_clip mirrors the picture).
  projection[2][0] = lens_shift_.x;
  // Column 2 multiplies view z, and w is minus view z: -shift.y here adds +shift.y × w, while x
  // gains -shift.x × w until the mirror flips it.
  projection[2][1] = -lens_shift_.y;
  return projection;
}

glm::mat4 Camera::world_to_clip() const {
  const glm::mat4 mirror = glm::scale(glm::mat4(1.0f), Vec3(-1.0f, 1.0f, 1.0f));
  return mirror * projection_matrix() * view_matrix();
}

std::optional<Vec2> Camera::world_to_screen(Vec3 point) const {
  const glm::vec4 clip = world_to_clip() * glm::vec4(point, 1.0f);
  // Checked before the division: w is 0 or less at or behind the eye's plane. Points outside the
  // picture still get an answer, beyond the screen's edges.
  if (clip.w <= 0.0f) return std::nullopt;
  const Vec2 ndc = Vec2(clip.x, clip.y) / clip.w;
  const RenderSettings* render = world().find_service<RenderSettings>();
  const Vec2 screen =
      render ? render->screen_size() : Vec2(RenderSettings::kReferenceWidth, RenderSettings::kReferenceHeight);
  return (ndc * 0.5f + 0.5f) * screen;
}

}  // namespace platform
