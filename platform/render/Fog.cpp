// Linear fog amount.
#include "platform/render/Fog.h"

#include <algorithm>

namespace platform {

// Turns a distance into a linear share of fog: from 100 to 300, 150 gives 0.25.
float Fog::amount(float distance) const {
  if (!enabled) return 0.0f;
  if (end <= start) return distance < start ? 0.0f : 1.0f;
  return std::clamp((distance - start) / (end - start), 0.0f, 1.0f);
}

}  // namespace platform
