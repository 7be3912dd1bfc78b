// Toggles, sliders and images: presses at points, values, fills, listeners.
#include "UiFixture.h"

#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

using namespace platform;
using namespace platform::testing;

namespace {

using ControlsTest = UiFixture;

// A press maps linearly along the track: x 1060 is 300 of 400 units from the left, so 0.75 of the
// 0..10 range gives 7.5. Read from the right it is 100 of 400, giving 2.5.
TEST_F(ControlsTest, SliderTakesTheValueAtThePressedPoint) {
  GameObject& root = canvas("Canvas").object();
  // 400 wide, from x 760 to 1160, y 520..560.
  GameObject& track = picture("Volume", root, kCenter, {}, {400.0f, 40.0f});
  Slider& slider = track.add_component<Slider>();
  Image& fill = *picture("Fill", track, kCenter, {}, {400.0f, 40.0f}).get_component<Image>();
  // The fill covers the whole track, so with its hits off the press lands on the track that holds
  // the slider.
  fill.set_raycast_target(false);
  fill.set_fill_method(FillMethod::Horizontal);
  ASSERT_TRUE(slider.set_range(0.0f, 10.0f));
  slider.set_fill(&fill);
  std::vector<float> heard;
  slider.add_listener([&](float v) { heard.push_back(v); });

  EXPECT_TRUE(ui.click_at({1060.0f, 540.0f}));
  EXPECT_FLOAT_EQ(slider.value(), 7.5f);
  EXPECT_FLOAT_EQ(fill.fill_amount(), 0.75f);
  // Switching to whole numbers rounds the current value at once, 7.5 to 8, and listeners hear that
  // change too.
  slider.set_whole_numbers(true);
  EXPECT_FLOAT_EQ(slider.value(), 8.0f);
  slider.direction = SliderDirection::RightToLeft;
  EXPECT_TRUE(ui.click_at({1060.0f, 540.0f}));
  EXPECT_FLOAT_EQ(slider.value(), 3.0f) << "a quarter of 10 is 2.5, rounded to a whole 3";
  slider.set_value(3.2f);  // rounds to the same value: no call
  slider.set_value(99.0f);
  EXPECT_FLOAT_EQ(slider.value(), 10.0f);
  EXPECT_EQ(heard, (std::vector<float>{7.5f, 8.0f, 3.0f, 10.0f}));

  // An empty range is refused with an error, and the value of 10 survives it.
  EXPECT_FALSE(slider.set_range(5.0f, 5.0f));
  EXPECT_TRUE(captured.contains(LogLevel::Error, "slider \"Volume\": range 5 .. 5 needs min < max"));
  slider.set_interactable(false);
  EXPECT_FALSE(ui.click_at({800.0f, 540.0f}));
  EXPECT_FLOAT_EQ(slider.value(), 10.0f);
}

TEST_F(ControlsTest, ToggleFlipsOnPressAndShowsItsCheckmark) {
  GameObject& root = canvas("Canvas").object();
  GameObject& box = picture("Dialogs", root, kCenter, {}, {60.0f, 60.0f});
  Toggle& toggle = box.add_component<Toggle>();
  GameObject& mark = picture("Check", box, kCenter, {}, {40.0f, 40.0f});
  // Attaching the checkmark syncs it straight away: the toggle is off, so the mark is hidden
  // before any press.
  toggle.set_checkmark(&mark);
  EXPECT_FALSE(mark.active_self());
  std::vector<bool> heard;
  toggle.add_listener([&](bool on) { heard.push_back(on); });

  EXPECT_TRUE(ui.click_at({960.0f, 540.0f}));  // on the checkmark: its toggle takes the press
  EXPECT_TRUE(toggle.is_on());
  EXPECT_TRUE(mark.active_self());
  toggle.set_on_without_notify(false);
  EXPECT_FALSE(mark.active_self());
  // The toggle is already off after the silent change, so setting it off again is no change and
  // calls no listener.
  toggle.set_on(false);
  EXPECT_EQ(heard, (std::vector<bool>{true}));
}

TEST_F(ControlsTest, ImageValuesAreKeptInRange) {
  GameObject& root = canvas("Canvas").object();
  Image& image = *picture("Bar", root, kCenter, {}, {10.0f, 10.0f}).get_component<Image>();
  image.set_fill_amount(1.5f);
  EXPECT_EQ(image.fill_amount(), 1.0f);
  image.set_fill_amount(-1.0f);
  EXPECT_EQ(image.fill_amount(), 0.0f);
  image.set_alpha(3.0f);
  EXPECT_EQ(image.alpha(), 1.0f);
  // The colour brings its own alpha, which replaces the clamped 1 from above; changing the picture
  // afterwards must leave that 0.5 alone.
  image.set_colour({1.0f, 0.0f, 0.0f, 0.5f});
  image.set_picture("hintOff");
  EXPECT_EQ(image.picture(), "hintOff");
  EXPECT_EQ(image.alpha(), 0.5f);
}

}  // namespace
