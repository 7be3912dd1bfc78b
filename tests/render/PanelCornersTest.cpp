// Plain panels: a fixed corner radius at the interface's scale, square where they meet the screen's edge.
#include "platform/render/PanelCorners.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Checks the radius chosen for each corner of a panel from its rectangle, the screen size and the
// interface scale. A corner is square when it lies on a screen edge the panel touches; otherwise
// its radius is the fixed one times the scale, capped at half the panel's shorter side.
constexpr Vec2 kScreen{1280.0f, 720.0f};

TEST(PanelCornersTest, CornersByPlaceOnTheScreen) {
  const float r = kPanelCornerPixels * 0.5f;
  struct Case {
    const char* what;
    Rect rect;
    glm::vec4 radii;  // bottom left, bottom right, top right, top left
  };
  // The y axis points up: the top bar spans 620 to 720. Touching one edge squares both corners on
  // it, so x = 0 clears bottom left and top left.
  const Case cases[] = {
      {"a panel in the middle is round all round", {{300, 100}, {980, 620}}, {r, r, r, r}},
      {"a top bar across the screen is square", {{0, 620}, {1280, 720}}, {0, 0, 0, 0}},
      {"a bar along the bottom, inset from the sides, keeps its top corners", {{40, 0}, {1240, 90}}, {0, 0, r, r}},
      {"a panel against the left edge", {{0, 200}, {300, 500}}, {0, r, r, 0}},
  };
  for (const Case& c : cases) {
    const glm::vec4 got = panel_corner_radii(c.rect, kScreen, 0.5f);
    EXPECT_EQ(got, c.radii) << c.what;
  }
}

TEST(PanelCornersTest, RadiusGrowsWithTheScaleButNeverPastHalfTheShorterSide) {
  const Rect wide{{100, 100}, {600, 400}};
  EXPECT_FLOAT_EQ(panel_corner_radii(wide, kScreen, 1.0f).x, kPanelCornerPixels);
  EXPECT_FLOAT_EQ(panel_corner_radii(wide, kScreen, 2.0f).x, kPanelCornerPixels * 2.0f)
      << "the same panel on a screen twice as dense";
  // The strip is 200 by 10, so the cap is 10 / 2 = 5.
  const Rect pill{{100, 100}, {300, 110}};
  EXPECT_FLOAT_EQ(panel_corner_radii(pill, kScreen, 1.0f).x, 5.0f) << "a thin strip becomes a pill, not a blob";
}

}  // namespace
