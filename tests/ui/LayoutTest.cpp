// Rect layout: reference resolution scaled to the screen, anchors, pivots, stretch and nested scale.
#include "UiFixture.h"

#include <cmath>

using namespace platform;
using namespace platform::testing;

namespace {

using LayoutTest = UiFixture;

void expect_rect(const std::optional<Rect>& actual, const Rect& expected, const std::string& what) {
  ASSERT_TRUE(actual.has_value()) << what;
  constexpr float kTolerance = 0.01f;
  EXPECT_NEAR(actual->min.x, expected.min.x, kTolerance) << what;
  EXPECT_NEAR(actual->min.y, expected.min.y, kTolerance) << what;
  EXPECT_NEAR(actual->max.x, expected.max.x, kTolerance) << what;
  EXPECT_NEAR(actual->max.y, expected.max.y, kTolerance) << what;
}

TEST_F(LayoutTest, ScaleFactorMatchesWidthHeightOrTheirBlend) {
  struct Case {
    int width, height;
    float match;
    float scale;
  };
  const Case cases[] = {
      {1920, 1080, 0.5f, 1.0f},
      {1280, 720, 0.5f, 2.0f / 3.0f},
      {2400, 1080, 0.0f, 1.25f},
      {2400, 1080, 1.0f, 1.0f},
      {2400, 1080, 0.5f, std::sqrt(1.25f)},
      {1080, 2400, 0.5f, std::sqrt((1080.0f / 1920.0f) * (2400.0f / 1080.0f))},
  };
  for (const Case& c : cases) {
    Canvas& root = canvas("Canvas", c.match);
    ASSERT_TRUE(render.set_screen_size(c.width, c.height));
    EXPECT_NEAR(ui.scale_factor(root), c.scale, 1e-5f) << c.width << "x" << c.height << " match " << c.match;
    world.destroy(root.object());
    world.flush_destroyed();
  }
}

TEST_F(LayoutTest, CornerAnchoredAndStretchedElementsAtTwoScreenSizes) {
  GameObject& root = canvas("Canvas").object();
  GameObject& pause = picture("Pause", root, kTopRight, {-20.0f, -20.0f}, {200.0f, 100.0f});
  GameObject& moves = picture("Moves", root, kBottomLeft, {40.0f, 30.0f}, {300.0f, 80.0f});
  GameObject& backdrop = world.create("Backdrop", &root);
  backdrop.add_component<RectTransform>().stretch(10.0f);

  struct Case {
    int width, height;
  };
  for (const Case& c : {Case{1920, 1080}, Case{2400, 1080}, Case{1280, 720}}) {
    ASSERT_TRUE(render.set_screen_size(c.width, c.height));
    const float s = ui.scale_factor(*root.get_component<Canvas>());
    const float w = static_cast<float>(c.width);
    const float h = static_cast<float>(c.height);
    const std::string at = std::to_string(c.width) + "x" + std::to_string(c.height);
    // Offsets from the corners are canvas units: they scale with the screen, the corners stay put.
    expect_rect(ui.screen_rect(pause), Rect{{w - 220.0f * s, h - 120.0f * s}, {w - 20.0f * s, h - 20.0f * s}},
                "Pause at " + at);
    expect_rect(ui.screen_rect(moves), Rect{{40.0f * s, 30.0f * s}, {340.0f * s, 110.0f * s}}, "Moves at " + at);
    expect_rect(ui.screen_rect(backdrop), Rect{{10.0f * s, 10.0f * s}, {w - 10.0f * s, h - 10.0f * s}},
                "Backdrop at " + at);
  }
}

TEST_F(LayoutTest, PivotAnchoredPositionAndParentScaleCompose) {
  GameObject& root = canvas("Canvas").object();
  GameObject& panel = element("Panel", root, kCenter, {0.0f, 0.0f}, {400.0f, 200.0f});
  panel.get_component<RectTransform>()->set_scale({2.0f, 2.0f});
  GameObject& badge = element("Badge", panel, kTopRight, {0.0f, 0.0f}, {40.0f, 20.0f});
  GameObject& dot = element("Dot", panel, kCenter, {50.0f, -10.0f}, {10.0f, 10.0f});
  dot.get_component<RectTransform>()->set_pivot({0.0f, 0.0f});  // pivot at its bottom-left corner

  expect_rect(ui.canvas_rect(panel), Rect{{560.0f, 340.0f}, {1360.0f, 740.0f}}, "panel scaled about its centre");
  expect_rect(ui.canvas_rect(badge), Rect{{1280.0f, 700.0f}, {1360.0f, 740.0f}}, "badge in the scaled corner");
  expect_rect(ui.canvas_rect(dot), Rect{{1060.0f, 520.0f}, {1080.0f, 540.0f}}, "dot: offset and size doubled");

  // Moving the object moves the element: the anchored position is the local position.
  panel.set_local_position({100.0f, 0.0f, 0.0f});
  expect_rect(ui.canvas_rect(badge), Rect{{1380.0f, 700.0f}, {1460.0f, 740.0f}}, "badge follows the panel");

  GameObject& loose = world.create("NotUnderACanvas");
  loose.add_component<RectTransform>();
  EXPECT_FALSE(ui.screen_rect(loose).has_value());
}

TEST_F(LayoutTest, DrawListFollowsChildOrderAndCanvasSortOrderAndMultipliesGroupOpacity) {
  Canvas& front = canvas("Front");
  front.sort_order = 5;
  Canvas& back = canvas("Back");
  GameObject& hud = picture("Hud", back.object(), kCenter, {}, {100.0f, 100.0f});
  picture("HudIcon", hud, kCenter, {}, {10.0f, 10.0f});
  picture("HudLabel", back.object(), kCenter, {}, {10.0f, 10.0f});
  GameObject& dialog = picture("Dialog", front.object(), kCenter, {}, {10.0f, 10.0f});
  dialog.add_component<CanvasGroup>().set_alpha(0.5f);
  dialog.get_component<Image>()->set_alpha(0.5f);
  GameObject& hidden = picture("Hidden", back.object(), kCenter, {}, {10.0f, 10.0f});
  hidden.set_active(false);

  std::vector<std::string> order;
  for (const UiElement& e : ui.draw_list()) order.push_back(e.object->name());
  EXPECT_EQ(order, (std::vector<std::string>{"Hud", "HudIcon", "HudLabel", "Dialog"}));
  EXPECT_FLOAT_EQ(ui.draw_list().back().alpha, 0.25f);
}

}  // namespace
