// A perspective camera: field of view and clip planes here, position and rotation from its object,
// aspect ratio from the screen size of the render settings.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Colour.h"

#include <glm/mat4x4.hpp>

namespace platform {

// The tag that marks the main camera when a scene has more than one.
inline constexpr const char* kMainCameraTag = "MainCamera";

class Camera : public Component {
 public:
  static constexpr float kDefaultFieldOfView = 60.0f;
  static constexpr float kMinFieldOfView = 1.0f;
  static constexpr float kMaxFieldOfView = 179.0f;
  static constexpr float kDefaultNear = 0.3f;
  static constexpr float kDefaultFar = 1000.0f;

  // Vertical field of view in degrees, kept within [1, 179].
  float field_of_view() const { return field_of_view_; }
  void set_field_of_view(float degrees);

  float near_clip() const { return near_; }
  float far_clip() const { return far_; }
  // Refused with a log line unless 0 < near < far.
  void set_clip_planes(float near_clip, float far_clip);

  const Colour& background() const { return background_; }
  void set_background(const Colour& colour) { background_ = colour; }

  // Width ÷ height of the screen the camera draws to (the render settings' screen size;
  // the reference 16:9 when the host provides no render settings).
  float aspect() const;

  // The matrices the renderer uses: world → view (camera looks along its object's +z) and projection.
  glm::mat4 view_matrix() const;
  glm::mat4 projection_matrix() const;

 private:
  float field_of_view_ = kDefaultFieldOfView;
  float near_ = kDefaultNear;
  float far_ = kDefaultFar;
  Colour background_{0.19f, 0.30f, 0.47f, 1.0f};
};

}  // namespace platform
