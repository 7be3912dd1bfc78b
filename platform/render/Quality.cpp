// Quality preset lookup.
#include "platform/render/Quality.h"

#include <algorithm>

namespace platform {

// Looks presets up by level and caps a light's shadows.
const QualityPreset* quality_preset(int level) {
  if (level < 0 || level >= static_cast<int>(kQualityPresets.size())) return nullptr;
  return &kQualityPresets[static_cast<std::size_t>(level)];
}

ShadowMode shadows_under(ShadowMode wanted, const QualityPreset& preset) {
  // The comparison is numeric, so ShadowMode must list its modes from none to best.
  return static_cast<ShadowMode>(std::min(static_cast<int>(wanted), static_cast<int>(preset.max_shadows)));
}

}  // namespace platform
