// A row mirrored for right-to-left languages: anchors, pivots, positions and text alignments flip
// when the interface language turns to Arabic, and flip back when it leaves it.
#include "platform/text/Localization.h"
#include "platform/ui/RightToLeftMirror.h"
#include "platform/ui/Text.h"
#include "tests/ui/UiFixture.h"

namespace platform::testing {
namespace {

// The language source shares only the world with the mirrors; no test hands it to them. The world
// belongs to the base fixture, so it is built before this member and outlives it.
class RightToLeftMirrorTest : public UiFixture {
 protected:
  Localization texts{world};
};

// Mirroring turns an anchor or pivot x into 1 - x and negates the position's x, while y stays.
// Caption goes from anchor 0 at 48 to anchor 1 at -48. Middle keeps its anchor of 0.5, so only its
// position moves, from -100 to 100.
TEST_F(RightToLeftMirrorTest, TheRowTurnsRoundForArabicAndBackForEnglish) {
  canvas("Canvas");
  GameObject& bar = element("Bar", *world.find("Canvas"), {0.5f, 1.0f}, {0.0f, 0.0f}, {1920.0f, 100.0f});
  bar.add_component<RightToLeftMirror>();
  GameObject& caption = element("Caption", bar, {0.0f, 0.5f}, {48.0f, 0.0f}, {460.0f, 100.0f});
  Text& text = caption.add_component<Text>();
  text.alignment = TextAlign::Left;
  GameObject& stock = element("Stock", bar, {1.0f, 0.5f}, {-80.0f, 10.0f}, {120.0f, 90.0f});
  GameObject& middle = element("Middle", bar, {0.5f, 0.5f}, {-100.0f, 38.0f}, {200.0f, 40.0f});
  const auto rect = [](GameObject& o) { return o.get_component<RectTransform>(); };

  host.run_frames(1);
  EXPECT_EQ(rect(caption)->anchor_min(), Vec2(0.0f, 0.5f)) << "left to right: nothing moves";

  texts.set_language("Arabic");
  host.run_frames(1);
  EXPECT_EQ(rect(caption)->anchor_min(), Vec2(1.0f, 0.5f));
  EXPECT_EQ(rect(caption)->pivot(), Vec2(1.0f, 0.5f));
  EXPECT_EQ(rect(caption)->anchored_position(), Vec2(-48.0f, 0.0f));
  EXPECT_EQ(text.alignment, TextAlign::Right);
  EXPECT_EQ(rect(stock)->anchor_max(), Vec2(0.0f, 0.5f));
  EXPECT_EQ(rect(stock)->anchored_position(), Vec2(80.0f, 10.0f));
  EXPECT_EQ(rect(middle)->anchored_position(), Vec2(100.0f, 38.0f));
  // The flip undoes itself when repeated, so a second one would put the caption back at 48. The
  // mirror has to act on a change of direction, not on each frame.
  host.run_frames(1);
  EXPECT_EQ(rect(caption)->anchored_position(), Vec2(-48.0f, 0.0f)) << "mirrored once, not every frame";

  texts.set_language("English");
  host.run_frames(1);
  EXPECT_EQ(rect(caption)->anchor_min(), Vec2(0.0f, 0.5f));
  EXPECT_EQ(rect(caption)->anchored_position(), Vec2(48.0f, 0.0f));
  EXPECT_EQ(text.alignment, TextAlign::Left);
  EXPECT_EQ(rect(stock)->anchored_position(), Vec2(-80.0f, 10.0f));
}

TEST_F(RightToLeftMirrorTest, AHiddenPanelIsMirroredBeforeItIsFirstDrawnAndItsArrowsTradePictures) {
  canvas("Canvas");
  GameObject& panel = element("Panel", *world.find("Canvas"), kCenter, {0.0f, 0.0f}, {1000.0f, 600.0f});
  auto& mirror = panel.add_component<RightToLeftMirror>();
  // One pair works both ways: whichever of the two pictures an image shows, it gets the other.
  mirror.mirrored_pictures.emplace_back("arrow_back", "arrow_on");
  GameObject& back = picture("arrow_back", panel, kCenter, {-400.0f, 0.0f}, {100.0f, 100.0f});
  GameObject& on = picture("arrow_on", panel, kCenter, {400.0f, 0.0f}, {100.0f, 100.0f});
  const GameObject& first = element("First", panel, kCenter, {-300.0f, 200.0f}, {100.0f, 100.0f});
  panel.set_active(false);
  texts.set_language("Arabic");
  host.run_frames(2);
  // No frame runs between this and the checks, so showing the panel must mirror it at once.
  // Waiting for the next update would leave First at -300.
  panel.set_active(true);  // shown between frames: no frame draws it unmirrored
  EXPECT_EQ(first.get_component<RectTransform>()->anchored_position(), Vec2(300.0f, 200.0f));
  // The two arrows trade places as well as pictures, so the one now on the right points right.
  EXPECT_EQ(back.get_component<Image>()->picture(), "arrow_on") << "the way back now points right, where it went";
  EXPECT_EQ(back.get_component<RectTransform>()->anchored_position(), Vec2(400.0f, 0.0f));
  EXPECT_EQ(on.get_component<Image>()->picture(), "arrow_back");
  texts.set_language("English");
  host.run_frames(1);
  EXPECT_EQ(back.get_component<Image>()->picture(), "arrow_back");
}

}  // namespace
}  // namespace platform::testing
