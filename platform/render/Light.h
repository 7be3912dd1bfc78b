// The scene's directional light: colour, intensity and shadows; it shines along its object's forward axis.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Colour.h"

namespace platform {

enum class ShadowMode { None = 0, Hard = 1, Soft = 2 };

class Light : public Component {
 public:
  static constexpr float kDefaultShadowStrength = 1.0f;
  static constexpr float kDefaultIntensity = 1.0f;

  ShadowMode shadows() const { return shadows_; }
  void set_shadows(ShadowMode mode) { shadows_ = mode; }
  bool casts_shadows() const { return shadows_ != ShadowMode::None; }

  // How dark the shadows are: 0 invisible, 1 full. Clamped to [0, 1].
  float shadow_strength() const { return shadow_strength_; }
  void set_shadow_strength(float strength);

  const Colour& colour() const { return colour_; }
  void set_colour(const Colour& colour) { colour_ = colour; }
  float intensity() const { return intensity_; }
  // Negative intensities are refused with a log line; the light keeps its value.
  void set_intensity(float intensity);

  // The direction the light travels, in world space: the object's +z axis.
  Vec3 direction() const;

 private:
  ShadowMode shadows_ = ShadowMode::Soft;
  float shadow_strength_ = kDefaultShadowStrength;
  Colour colour_ = kWhite;
  float intensity_ = kDefaultIntensity;
};

}  // namespace platform
