// Graphics quality presets: low (0), medium (1) and high (2).
#pragma once

#include "platform/render/Light.h"

#include <array>
#include <string_view>

namespace platform {

struct QualityPreset {
  std::string_view name;
  ShadowMode max_shadows;  // the best shadows drawn; lights asking for more get this
  float shadow_distance;   // shadows are drawn up to this distance from the camera
  int shadow_map_size;     // texels per side of the shadow map; 0 without shadows
  int msaa_samples;        // multisample anti-aliasing; 0 = off
  float texture_scale;     // 1 = full-size textures, 0.5 = half size
  int max_particles;       // cap of live particles per emitter
};

inline constexpr int kQualityLow = 0;
inline constexpr int kQualityMedium = 1;
inline constexpr int kQualityHigh = 2;

inline constexpr std::array<QualityPreset, 3> kQualityPresets{{
    {"Low", ShadowMode::None, 0.0f, 0, 0, 0.5f, 64},
    {"Medium", ShadowMode::Hard, 20.0f, 512, 2, 1.0f, 256},
    {"High", ShadowMode::Soft, 40.0f, 2048, 4, 1.0f, 1024},
}};

// The preset of `level`, or nullptr when there is none.
const QualityPreset* quality_preset(int level);

// The shadows a light gets under a preset: its own, capped by the preset's best.
ShadowMode shadows_under(ShadowMode wanted, const QualityPreset& preset);

}  // namespace platform
