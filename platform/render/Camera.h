// A perspective camera: field of view and clip planes here, position and rotation from its object,
// aspect ratio from the screen size of the render settings.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Colour.h"

#include <glm/mat4x4.hpp>

#include <optional>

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

  // Moves the picture across the screen without turning the camera (a shifted lens): the point
  // the camera looks at lands `shift` away from the screen's centre, in normalized screen units
  // (−1 .. 1 across each axis, so 1 is half the screen). Perspective stays as it is.
  Vec2 lens_shift() const { return lens_shift_; }
  void set_lens_shift(Vec2 shift);

  // World → view (the camera looks along its object's +z) and the projection, both right-handed.
  glm::mat4 view_matrix() const;
  glm::mat4 projection_matrix() const;
  // World → clip space as the picture is drawn: the engine's frame is the left-handed one of the
  // game's design (a yaw of +90 degrees turns +z into +x, clockwise seen from above) while the
  // matrices above are right-handed, so the picture is mirrored left to right.
  glm::mat4 world_to_clip() const;

  // Where a world point lands on the screen, in pixels (origin bottom-left, y up); nothing for a
  // point behind the camera.
  std::optional<Vec2> world_to_screen(Vec3 point) const;

 private:
  float field_of_view_ = kDefaultFieldOfView;
  float near_ = kDefaultNear;
  float far_ = kDefaultFar;
  Vec2 lens_shift_{0.0f};
  Colour background_{0.19f, 0.30f, 0.47f, 1.0f};
};

}  // namespace platform
