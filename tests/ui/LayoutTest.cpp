// Rect layout: reference resolution scaled to the screen, anchors, pivots, stretch and nested scale.
#include "UiFixture.h"

#include "platform/ui/OrientationLayout.h"
#include "platform/ui/ScreenCover.h"

#include <cmath>

using namespace platform;
using namespace platform::testing;

namespace {

using LayoutTest = UiFixture;

// The fatal assertion needs a void function and returns only from this helper, so an empty
// rectangle is never dereferenced while the calling test carries on. The label is the only clue to
// which call failed, because the reported lines are the ones in here.
void expect_rect(const std::optional<Rect>& actual, const Rect& expected, const std::string& what) {
  ASSERT_TRUE(actual.has_value()) << what;
  constexpr float kTolerance = 0.01f;
  EXPECT_NEAR(actual->min.x, expected.min.x, kTolerance) << what;
  EXPECT_NEAR(actual->min.y, expected.min.y, kTolerance) << what;
  EXPECT_NEAR(actual->max.x, expected.max.x, kTolerance) << what;
  EXPECT_NEAR(actual->max.y, expected.max.y, kTolerance) << what;
}

// Match 0 takes the width ratio, 1 the height ratio, and 0.5 their geometric mean. At 2400x1080
// the ratios are 1.25 and 1, so the blend is sqrt(1.25), about 1.118, and not the arithmetic
// 1.125.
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
    // Flushing completes the destruction now, so the next pass does not build its canvas beside
    // the old one.
    world.flush_destroyed();
  }
}

// Each expected rectangle is built from the screen's own corner plus offsets times the scale. At
// 1280x720 the scale is 2/3, so Pause spans x 1280 - 146.67 to 1280 - 13.33, about
// 1133.33..1266.67. Its anchor corner is also its pivot, which is why the offset of -20 places its
// top right corner and the size extends inwards.
TEST_F(LayoutTest, CornerAnchoredAndStretchedElementsAtTwoScreenSizes) {
  GameObject& root = canvas("Canvas").object();
  GameObject& pause = picture("Pause", root, kTopRight, {-20.0f, -20.0f}, {200.0f, 100.0f});
  GameObject& moves = picture("Moves", root, kBottomLeft, {40.0f, 30.0f}, {300.0f, 80.0f});
  GameObject& backdrop = world.create("Backdrop", &root);
  // Stretching leaves a margin of 10 canvas units on all four sides, so the size comes from the
  // parent and not from a fixed width and height.
  backdrop.add_component<RectTransform>().stretch(10.0f);

  struct Case {
    int width, height;
  };
  for (const Case& c : {Case{1920, 1080}, Case{2400, 1080}, Case{1280, 720}}) {
    ASSERT_TRUE(render.set_screen_size(c.width, c.height));
    // The scale has to be read again after each change of screen size, since the expected values
    // below depend on it.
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

// The panel's scale of 2 applies to its children's offsets as well as their sizes. Its own 400x200
// becomes 800x400 around (960, 540). The dot's offset (50, -10) becomes (100, -20), which puts its
// pivot at (1060, 520), and its 10 units become 20.
TEST_F(LayoutTest, PivotAnchoredPositionAndParentScaleCompose) {
  GameObject& root = canvas("Canvas").object();
  GameObject& panel = element("Panel", root, kCenter, {0.0f, 0.0f}, {400.0f, 200.0f});
  panel.get_component<RectTransform>()->set_scale({2.0f, 2.0f});
  GameObject& badge = element("Badge", panel, kTopRight, {0.0f, 0.0f}, {40.0f, 20.0f});
  GameObject& dot = element("Dot", panel, kCenter, {50.0f, -10.0f}, {10.0f, 10.0f});
  // Changing the pivot keeps the anchored position, so the dot now extends up and right from that
  // point instead of being centred on it.
  dot.get_component<RectTransform>()->set_pivot({0.0f, 0.0f});  // pivot at its bottom-left corner

  expect_rect(ui.canvas_rect(panel), Rect{{560.0f, 340.0f}, {1360.0f, 740.0f}}, "panel scaled about its centre");
  expect_rect(ui.canvas_rect(badge), Rect{{1280.0f, 700.0f}, {1360.0f, 740.0f}}, "badge in the scaled corner");
  expect_rect(ui.canvas_rect(dot), Rect{{1060.0f, 520.0f}, {1080.0f, 540.0f}}, "dot: offset and size doubled");

  // Moving the object moves the element: the anchored position is the local position.
  panel.set_local_position({100.0f, 0.0f, 0.0f});
  // The shift is 100 and not 200, because the panel's position is in its parent's units and its
  // own scale does not apply to it.
  expect_rect(ui.canvas_rect(badge), Rect{{1380.0f, 700.0f}, {1460.0f, 740.0f}}, "badge follows the panel");

  GameObject& loose = world.create("NotUnderACanvas");
  loose.add_component<RectTransform>();
  // With no canvas above it an element has no place on the screen, so callers must be ready for an
  // empty result.
  EXPECT_FALSE(ui.screen_rect(loose).has_value());
}

// A parent is drawn before its children and siblings follow in the order they were created. Front
// is created first but its sort order of 5 puts its dialog last. Inactive objects are left out.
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
  // Dialog is the last entry, and its group opacity multiplies the picture's own: 0.5 x 0.5 =
  // 0.25.
  EXPECT_FLOAT_EQ(ui.draw_list().back().alpha, 0.25f);
}

}  // namespace

// Expanding uses the smaller of the two ratios, so the whole reference fits and the other axis
// gains units. At 1440x1080 the ratios are 0.75 and 1; dividing by 0.75 gives 1920x1440. Taller
// than wide switches to the portrait reference, as 720x1280 shows. The square 1200x1200 gives
// 1920x1920 with either reference, so it does not pin down which one is used there.
TEST_F(LayoutTest, AnExpandingCanvasHoldsItsReferenceOnEveryShapeAndTurnsForPortraitScreens) {
  Canvas& root = canvas("Canvas");
  root.scale_mode = CanvasScale::Expand;
  root.portrait_reference = Vec2(1080.0f, 1920.0f);
  struct Case {
    int width, height;
    Vec2 canvas;  // units across and up
  };
  const Case cases[] = {
      {1920, 1080, {1920.0f, 1080.0f}}, {1280, 720, {1920.0f, 1080.0f}}, {2520, 1080, {2520.0f, 1080.0f}},
      {1440, 1080, {1920.0f, 1440.0f}}, {720, 1280, {1080.0f, 1920.0f}}, {1080, 2520, {1080.0f, 2520.0f}},
      {1200, 1200, {1920.0f, 1920.0f}},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(render.set_screen_size(c.width, c.height));
    const Vec2 units = root.canvas_size(ui.screen_size());
    EXPECT_NEAR(units.x, c.canvas.x, 0.01f) << c.width << "x" << c.height;
    EXPECT_NEAR(units.y, c.canvas.y, 0.01f) << c.width << "x" << c.height;
  }
}

// Canvas units turn into screen pixels here. The top bar and the banners below it reach 150 + 170
// = 320 down from 1080, leaving 760, and the bottom bar takes 200. At 1280x720 both limits are
// multiplied by 2/3.
TEST_F(LayoutTest, TheFreeRectangleIsWhatTheCoversOnTheEdgesLeave) {
  GameObject& root = canvas("Canvas").object();
  const auto strip = [&](const std::string& name, ScreenEdge edge, float y, float height) -> GameObject& {
    GameObject& o = world.create(name, &root);
    auto& rect = o.add_component<RectTransform>();
    // Anchor and pivot share the edge's y, so the height grows inwards from that edge and y is the
    // offset from it. The anchors span the full width, so a size delta of 0 across means as wide
    // as the canvas.
    const float anchor = edge == ScreenEdge::Top ? 1.0f : 0.0f;
    rect.set_anchors({0.0f, anchor}, {1.0f, anchor});
    rect.set_pivot({0.5f, anchor});
    rect.set_size_delta({0.0f, height});
    rect.set_anchored_position({0.0f, y});
    o.add_component<ScreenCover>().edge = edge;
    return o;
  };
  strip("TopBar", ScreenEdge::Top, 0.0f, 150.0f);
  GameObject& banners = strip("Banners", ScreenEdge::Top, -150.0f, 170.0f);
  strip("BottomBar", ScreenEdge::Bottom, 0.0f, 200.0f);
  GameObject& bubble = element("Bubble", root, kCenter, Vec2(0.0f), Vec2(400.0f, 100.0f));
  bubble.add_component<ScreenCover>();  // on no edge: it keeps nothing from the scene

  expect_rect(ui.free_rect(), Rect{{0.0f, 200.0f}, {1920.0f, 760.0f}}, "1920x1080");
  ASSERT_TRUE(render.set_screen_size(1280, 720));
  expect_rect(ui.free_rect(), Rect{{0.0f, 200.0f * 2.0f / 3.0f}, {1280.0f, 760.0f * 2.0f / 3.0f}}, "1280x720");
  // A hidden cover no longer counts: only the top bar's 150 remains, so the upper limit rises to
  // 1080 - 150 = 930.
  banners.set_active(false);
  expect_rect(ui.free_rect(), Rect{{0.0f, 200.0f * 2.0f / 3.0f}, {1280.0f, 930.0f * 2.0f / 3.0f}}, "no banner strip");
  // Covers that meet leave nothing, never a rectangle turned inside out.
  strip("Tall", ScreenEdge::Bottom, 0.0f, 2000.0f);
  const Rect none = ui.free_rect();
  EXPECT_EQ(none.size().y, 0.0f);
}

// On a turn the element's current position is compared with the places of the old orientation: at
// the home place it goes to the new home, at the out place to the new out place, and anywhere else
// it stays put.
TEST_F(LayoutTest, AnArrangedElementTakesItsPortraitPlaceWhenTheScreenTurnsAndBackAgain) {
  GameObject& root = canvas("Canvas").object();
  GameObject& home = element("AtHome", root, kCenter, Vec2(100.0f, 0.0f), Vec2(200.0f, 80.0f));
  GameObject& away = element("Away", root, kCenter, Vec2(3000.0f, 0.0f), Vec2(200.0f, 80.0f));
  GameObject& moving = element("Moving", root, kCenter, Vec2(100.0f, 0.0f), Vec2(200.0f, 80.0f));
  for (GameObject* o : {&home, &away, &moving}) {
    auto& layout = o->add_component<OrientationLayout>();
    // The landscape size is not written by hand below, so this has to run while the element still
    // has its 200x80; that size is expected again after turning back.
    layout.capture();
    layout.landscape.position = Vec2(100.0f, 0.0f);
    layout.landscape.out = Vec2(3000.0f, 0.0f);
    layout.portrait = {Vec2(0.0f, -300.0f), Vec2(160.0f, 120.0f), Vec2(0.0f, -3000.0f), std::nullopt};
    layout.apply();
  }
  const auto at = [](const GameObject& o) { return o.get_component<RectTransform>()->anchored_position(); };
  // This comes after apply(), and 700 is neither the home x of 100 nor the out x of 3000, so the
  // element counts as under way.
  moving.get_component<RectTransform>()->set_anchored_position(Vec2(700.0f, 0.0f));  // on its way out

  ASSERT_TRUE(render.set_screen_size(720, 1280));
  host.run_frames(1);
  EXPECT_EQ(at(home), Vec2(0.0f, -300.0f)) << "at home: to the portrait home";
  EXPECT_EQ(at(away), Vec2(0.0f, -3000.0f)) << "slid away: to the portrait place away";
  EXPECT_EQ(at(moving), Vec2(700.0f, 0.0f)) << "on its way: left to finish";
  EXPECT_EQ(home.get_component<RectTransform>()->size_delta(), Vec2(160.0f, 120.0f));

  ASSERT_TRUE(render.set_screen_size(1280, 720));
  host.run_frames(1);
  EXPECT_EQ(at(home), Vec2(100.0f, 0.0f));
  EXPECT_EQ(at(away), Vec2(3000.0f, 0.0f));
  EXPECT_EQ(home.get_component<RectTransform>()->size_delta(), Vec2(200.0f, 80.0f));
}
