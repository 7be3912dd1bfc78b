// Interface graphics.
#include "platform/ui/Graphic.h"

#include <algorithm>
#include <cmath>

namespace platform {

// Clamps the colour's alpha to [0, 1]; NaN leaves the old value.
void Graphic::set_alpha(float alpha) {
  if (std::isnan(alpha)) return;
  colour_.a = std::clamp(alpha, 0.0f, 1.0f);
}

}  // namespace platform
