// Elements that grow with the interface text size: a panel zooms about its place as far as the
// screen holds it, a bar zooms its contents within itself and keeps them apart, a stretched side
// still spans its parent, and nothing moves at a text size of 100 %.
#include "platform/ui/Text.h"
#include "platform/ui/TextZoom.h"
#include "tests/ui/UiFixture.h"

namespace platform::testing {
namespace {

class TextZoomTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    render.set_screen_size(1920, 1080);
    GameObject& root = world.create("Canvas");
    root.add_component<Canvas>();  // 1920 x 1080: one canvas unit a pixel
    canvas_ = &root;
  }
  Rect at(const GameObject& o) { return *ui.screen_rect(o); }
  GameObject* canvas_ = nullptr;
};

void expect_rect(const Rect& r, Vec2 min, Vec2 max) {
  EXPECT_NEAR(r.min.x, min.x, 0.01f);
  EXPECT_NEAR(r.min.y, min.y, 0.01f);
  EXPECT_NEAR(r.max.x, max.x, 0.01f);
  EXPECT_NEAR(r.max.y, max.y, 0.01f);
}

TEST_F(TextZoomTest, APanelGrowsAboutItsPlaceWithItsContentsAsFarAsTheScreenHoldsIt) {
  GameObject& panel = element("Panel", *canvas_, kCenter, Vec2(0.0f, 40.0f), Vec2(800.0f, 400.0f));
  GameObject& label = element("Label", panel, Vec2(0.0f, 1.0f), Vec2(20.0f, -20.0f), Vec2(200.0f, 50.0f));
  auto& zoom = panel.add_component<TextZoom>();

  zoom.fit();
  EXPECT_FLOAT_EQ(zoom.zoom(), 1.0f) << "nothing grows at 100 %";
  expect_rect(at(panel), {560.0f, 380.0f}, {1360.0f, 780.0f});

  ui.set_text_scale(1.5f);
  zoom.fit();
  EXPECT_FLOAT_EQ(zoom.zoom(), 1.5f);
  // 1200 x 600 about the panel's place, the offset from the anchor grown too (40 → 60); the label
  // at the panel's top-left corner, its offset and size grown alike.
  expect_rect(at(panel), {360.0f, 300.0f}, {1560.0f, 900.0f});
  expect_rect(at(label), {390.0f, 795.0f}, {690.0f, 870.0f});
  EXPECT_FLOAT_EQ(ui.placement(label)->zoom, 1.5f) << "its texts are drawn 1.5 times larger";

  // A taller panel stops where the screen does, a margin short of its edges.
  panel.get_component<RectTransform>()->set_size_delta(Vec2(800.0f, 900.0f));
  zoom.fit();
  EXPECT_NEAR(zoom.zoom(), (1080.0f - 2.0f * TextZoom::kDefaultMargin) / 900.0f, 1e-4f);
}

TEST_F(TextZoomTest, ABarZoomsItsContentsWithinItselfAndKeepsThemApart) {
  // A full-width bar 150 high at the top, a caption on the left and a counter in the middle.
  GameObject& bar = world.create("Bar", canvas_);
  auto& rect = bar.add_component<RectTransform>();
  rect.set_anchors({0.0f, 1.0f}, {1.0f, 1.0f});
  rect.set_pivot({0.5f, 1.0f});
  rect.set_size_delta({0.0f, 150.0f});
  GameObject& caption = element("Caption", bar, Vec2(0.0f, 0.5f), Vec2(48.0f, 0.0f), Vec2(500.0f, 100.0f));
  caption.get_component<RectTransform>()->set_pivot({0.0f, 0.5f});
  GameObject& counter = element("Counter", bar, kCenter, Vec2(-100.0f, 0.0f), Vec2(200.0f, 80.0f));
  auto& zoom = bar.add_component<TextZoom>();
  zoom.contents = true;
  ui.set_text_scale(1.5f);
  zoom.fit();

  // The caption grows from the left edge and the counter about the middle: they would meet at about
  // 1.28 (548 z = 960 - 200 z). The zoom stops short of that, the bar keeping its place and size.
  EXPECT_NEAR(zoom.zoom(), 960.0f / 748.0f, 0.01f);
  expect_rect(at(bar), {0.0f, 930.0f}, {1920.0f, 1080.0f});
  EXPECT_LE(at(caption).max.x, at(counter).min.x + 0.01f);
  EXPECT_GE(at(counter).min.y, 930.0f - 0.01f);
  EXPECT_LE(at(counter).max.y, 1080.0f + 0.01f);
  EXPECT_FLOAT_EQ(ui.placement(caption)->zoom, zoom.zoom());
}

TEST_F(TextZoomTest, AStretchedSideStillSpansItsParent) {
  GameObject& strip = world.create("Strip", canvas_);
  auto& rect = strip.add_component<RectTransform>();
  rect.set_anchors({0.0f, 0.0f}, {1.0f, 0.0f});
  rect.set_pivot({0.5f, 0.0f});
  rect.set_size_delta({-40.0f, 100.0f});  // 20 in from each side
  strip.add_component<TextZoom>();
  ui.set_text_scale(1.25f);
  strip.get_component<TextZoom>()->fit();
  EXPECT_FLOAT_EQ(strip.get_component<TextZoom>()->zoom(), 1.25f);
  // Across it spans the canvas, its insets grown with it; upwards it grows from its bottom edge.
  expect_rect(at(strip), {25.0f, 0.0f}, {1895.0f, 125.0f});
}

TEST_F(TextZoomTest, ATextScaleOutsideOneToTwoIsRefused) {
  for (float bad : {0.5f, 2.5f, -1.0f}) {
    EXPECT_FALSE(ui.set_text_scale(bad)) << bad;
    EXPECT_FLOAT_EQ(ui.text_scale(), 1.0f);
  }
  EXPECT_TRUE(captured.contains(LogLevel::Error, "text scale 2.5 is not between 1 and 2"));
}

TEST_F(TextZoomTest, ItFitsAgainWhenTheTextSizeOrTheScreenChanges) {
  GameObject& panel = element("Panel", *canvas_, kCenter, Vec2(0.0f), Vec2(800.0f, 400.0f));
  auto& zoom = panel.add_component<TextZoom>();
  host.run_frames(1);
  EXPECT_FLOAT_EQ(zoom.zoom(), 1.0f);
  ui.set_text_scale(1.5f);
  host.run_frames(1);
  EXPECT_FLOAT_EQ(zoom.zoom(), 1.5f);
  canvas_->get_component<Canvas>()->match = 0.0f;  // the canvas is always 1920 wide
  render.set_screen_size(1000, 2000);              // and 3840 tall: the panel's 400 fits, its 800 across
  panel.get_component<RectTransform>()->set_size_delta(Vec2(1600.0f, 400.0f));
  host.run_frames(1);
  EXPECT_NEAR(zoom.zoom(), (1920.0f - 32.0f) / 1600.0f, 1e-4f);
}

}  // namespace
}  // namespace platform::testing
