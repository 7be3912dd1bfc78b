// The easing formulas (the classic Penner set).
#include "platform/tween/Easing.h"

#include <cmath>
#include <numbers>

namespace platform {

namespace {

// Turns a progress fraction into an eased one and names the curves, holding no state between
// calls. evaluate() settles both ends first, then picks one closed formula, so the formulas only
// see t strictly between 0 and 1. The in-out formulas with two branches switch at t = 0.5, where
// both branches give 0.5 and the curve stays continuous. Bounce curves all go through
// out_bounce(), mirrored or halved as needed.
constexpr float kPi = std::numbers::pi_v<float>;
// Overshoot of the Back curves (about 10 % past the ends) and its in-out variant.
constexpr float kBackOvershoot = 1.70158f;
constexpr float kBackOvershootInOut = kBackOvershoot * 1.525f;
// Elastic: one oscillation per 0.3 of the curve (in / out) or per 0.45 (in-out).
constexpr float kElasticPhase = 2.0f * kPi / 3.0f;
constexpr float kElasticPhaseInOut = 2.0f * kPi / 4.5f;
// Bounce: four parabolic arcs of decreasing height.
constexpr float kBounceScale = 7.5625f;
constexpr float kBounceSpan = 2.75f;

float out_bounce(float t) {
  if (t < 1.0f / kBounceSpan) return kBounceScale * t * t;
  if (t < 2.0f / kBounceSpan) {
    t -= 1.5f / kBounceSpan;
    return kBounceScale * t * t + 0.75f;
  }
  if (t < 2.5f / kBounceSpan) {
    t -= 2.25f / kBounceSpan;
    return kBounceScale * t * t + 0.9375f;
  }
  t -= 2.625f / kBounceSpan;
  return kBounceScale * t * t + 0.984375f;
}

float power_in_out(float t, float power) {
  return t < 0.5f ? std::pow(2.0f, power - 1.0f) * std::pow(t, power) : 1.0f - std::pow(-2.0f * t + 2.0f, power) / 2.0f;
}

}  // namespace

// A NaN t fails the first comparison and yields 0, so it never reaches a formula.
float evaluate(Ease ease, float t) {
  // The ends are returned as such: several formulas land a rounding step away from 0 or 1
  // (out-expo stops at 0.999), and a tween must end exactly on its target.
  if (!(t > 0.0f)) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1.0f - std::cos(t * kPi / 2.0f);
    case Ease::OutSine:
      return std::sin(t * kPi / 2.0f);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1.0f) / 2.0f;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::InOutQuad:
      return power_in_out(t, 2.0f);
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      return 1.0f - std::pow(1.0f - t, 3.0f);
    case Ease::InOutCubic:
      return power_in_out(t, 3.0f);
    case Ease::InQuart:
      return t * t * t * t;
    case Ease::OutQuart:
      return 1.0f - std::pow(1.0f - t, 4.0f);
    case Ease::InOutQuart:
      return power_in_out(t, 4.0f);
    case Ease::InExpo:
      return std::pow(2.0f, 10.0f * t - 10.0f);
    case Ease::OutExpo:
      return 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
      return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
    case Ease::InBack:
      // Negative while t is below about 0.63 (1.70158 / 2.70158), which is the pull back before
      // the start value.
      return (kBackOvershoot + 1.0f) * t * t * t - kBackOvershoot * t * t;
    case Ease::OutBack: {
      const float u = t - 1.0f;
      return 1.0f + (kBackOvershoot + 1.0f) * u * u * u + kBackOvershoot * u * u;
    }
    case Ease::InOutBack: {
      constexpr float c = kBackOvershootInOut;
      if (t < 0.5f) {
        const float u = 2.0f * t;
        return u * u * ((c + 1.0f) * u - c) / 2.0f;
      }
      const float u = 2.0f * t - 2.0f;
      return (u * u * ((c + 1.0f) * u + c) + 2.0f) / 2.0f;
    }
    case Ease::InElastic:
      return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * kElasticPhase);
    case Ease::OutElastic:
      return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * kElasticPhase) + 1.0f;
    case Ease::InOutElastic: {
      const float s = std::sin((20.0f * t - 11.125f) * kElasticPhaseInOut);
      return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) * s) / 2.0f
                      : std::pow(2.0f, -20.0f * t + 10.0f) * s / 2.0f + 1.0f;
    }
    case Ease::InBounce:
      return 1.0f - out_bounce(1.0f - t);
    case Ease::OutBounce:
      return out_bounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1.0f - out_bounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + out_bounce(2.0f * t - 1.0f)) / 2.0f;
  }
  // Reached only by a value outside the enumerators, which then eases linearly.
  return t;
}

std::string_view ease_name(Ease ease) {
  static constexpr std::string_view kNames[kEaseCount] = {
      "Linear",       "InSine",    "OutSine",    "InOutSine",  "InQuad",    "OutQuad",    "InOutQuad",
      "InCubic",      "OutCubic",  "InOutCubic", "InQuart",    "OutQuart",  "InOutQuart", "InExpo",
      "OutExpo",      "InOutExpo", "InBack",     "OutBack",    "InOutBack", "InElastic",  "OutElastic",
      "InOutElastic", "InBounce",  "OutBounce",  "InOutBounce"};
  // The table is indexed by the enum value, so its order must follow Ease. A negative value wraps
  // to a huge index and fails the range check.
  const auto i = static_cast<std::size_t>(ease);
  return i < kEaseCount ? kNames[i] : std::string_view("unknown");
}

}  // namespace platform
