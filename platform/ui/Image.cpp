// Interface pictures.
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace platform {

// Clamps the filled share to [0, 1]; NaN leaves the old value.
void Image::set_fill_amount(float amount) {
  if (std::isnan(amount)) return;
  fill_amount_ = std::clamp(amount, 0.0f, 1.0f);
}

}  // namespace platform
