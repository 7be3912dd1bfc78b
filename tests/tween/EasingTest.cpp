// Easing curves: exact end points and mid values worked out by hand from the classic formulas.
#include "platform/tween/Easing.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Holds the easing function to its contract: each curve in the enumeration is checked at and
// beyond its ends, then chosen curves at points inside. The loop casts 0 to kEaseCount - 1 to
// Ease, so a curve added within that range is covered here without a change, while its mid value
// needs a row of its own below.
TEST(EasingTest, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
  for (std::size_t i = 0; i < kEaseCount; ++i) {
    const Ease ease = static_cast<Ease>(i);
    SCOPED_TRACE(ease_name(ease));
    // Compared exactly, without a tolerance, so that a finished tween lands on its target and not
    // a rounding error beside it.
    EXPECT_EQ(evaluate(ease, 0.0f), 0.0f);
    EXPECT_EQ(evaluate(ease, 1.0f), 1.0f);
    // Outside [0, 1] the curve holds its end.
    EXPECT_EQ(evaluate(ease, -0.5f), 0.0f);
    EXPECT_EQ(evaluate(ease, 1.5f), 1.0f);
  }
}

TEST(EasingTest, MidValuesMatchTheFormulas) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // The in-out curves play the in curve at half size, then the out curve: InOutQuad at 0.25 is
  // InQuad(0.5) / 2 = 0.125, and at 0.75 it is 0.5 + OutQuad(0.5) / 2 = 0.875. Back and elastic
  // curves may leave the range 0 to 1 on the way.
  const Case cases[] = {
      {Ease::Linear, 0.25f, 0.25f},
      {Ease::InSine, 0.5f, 0.2928932f},      // 1 - cos(pi/4)
      {Ease::OutSine, 0.5f, 0.7071068f},     // sin(pi/4)
      {Ease::InOutSine, 0.25f, 0.1464466f},  // (1 - cos(pi/4)) / 2
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.75f, 0.9375f},
      {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::OutQuart, 0.5f, 0.9375f},
      {Ease::InOutQuart, 0.25f, 0.03125f},
      {Ease::InExpo, 0.5f, 0.03125f},       // 2^-5
      {Ease::OutExpo, 0.5f, 0.96875f},      // 1 - 2^-5
      {Ease::InOutExpo, 0.25f, 0.015625f},  // 2^-5 / 2
      {Ease::InBack, 0.5f, -0.0876975f},    // 2.70158 / 8 - 1.70158 / 4
      {Ease::OutBack, 0.5f, 1.0876975f},
      {Ease::InOutBack, 0.25f, -0.0996818f},
      {Ease::InElastic, 0.5f, -0.015625f},     // -2^-5 sin(pi / 6)
      {Ease::OutElastic, 0.5f, 1.015625f},     // 2^-5 sin(5 pi / 6) + 1
      {Ease::InOutElastic, 0.25f, 0.011969f},  // 2^-5 sin(130 deg) / 2
      {Ease::OutBounce, 0.2f, 0.3025f},        // first arc: 7.5625 t^2
      {Ease::OutBounce, 0.5f, 0.765625f},      // second arc
      {Ease::OutBounce, 0.9f, 0.988125f},      // third arc
      {Ease::OutBounce, 0.95f, 0.9845313f},    // fourth arc
      {Ease::InBounce, 0.5f, 0.234375f},
      {Ease::InOutBounce, 0.25f, 0.1171875f},
      {Ease::InOutBounce, 0.5f, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << ease_name(c.ease) << " at " << c.t);
    // The expected values are rounded to about seven decimals, so they are compared with a small
    // tolerance.
    EXPECT_NEAR(evaluate(c.ease, c.t), c.expected, 1e-5f);
  }
}

}  // namespace
