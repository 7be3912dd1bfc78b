// Easing curves of the tweens: linear and the in / out / in-out families of the usual shapes.
#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

// The values are contiguous from Linear to InOutBounce, so code may loop over them.
enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InExpo,
  OutExpo,
  InOutExpo,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

inline constexpr std::size_t kEaseCount = static_cast<std::size_t>(Ease::InOutBounce) + 1;

// Tweens ease out exponentially unless told otherwise.
inline constexpr Ease kDefaultEase = Ease::OutExpo;

// The eased fraction for `t` in [0, 1] (clamped). Ends exactly on 0 and 1 for every curve, so a
// tween lands on its target; Back and Elastic leave [0, 1] in between.
float evaluate(Ease ease, float t);

std::string_view ease_name(Ease ease);

}  // namespace platform
