// Interface groups.
#include "platform/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>

namespace platform {

// Clamps the opacity to [0, 1], ignoring NaN, which std::clamp would pass through.
void CanvasGroup::set_alpha(float alpha) {
  if (std::isnan(alpha)) return;
  alpha_ = std::clamp(alpha, 0.0f, 1.0f);
}

}  // namespace platform
