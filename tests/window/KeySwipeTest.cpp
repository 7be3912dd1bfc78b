// Keys and gamepad diagonals become swipes through the touch path.
#include "platform/device/Log.h"
#include "platform/host/HeadlessHost.h"
#include "platform/host/KeyRouter.h"
#include "platform/host/KeySwipes.h"
#include "platform/input/Input.h"
#include "platform/input/TransformGesture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using platform::Diagonal;

// A world with the input service and one drag recognizer that adds up what it sees.
struct SwipeWatch {
  // Adds up the drag's movement frame by frame, so that moved ends as the vector of the whole
  // swipe, while completions tells one swipe from several. Both callbacks capture this, so a watch
  // must stay where it was built.
  SwipeWatch() {
    auto& object = world.create("Swipes");
    drag = &object.add_component<platform::TransformGesture>();
    a = drag->listen(drag->transformed, [this] { moved += drag->delta_position(); });
    b = drag->listen(drag->completed, [this] { ++completions; });
  }
  // The angle of the swipe seen, in degrees, (-180, 180].
  float degrees() const { return std::atan2(moved.y, moved.x) * 180.0f / 3.14159265f; }

  // The world comes first because the input service and the host are built on it, and it is
  // destroyed after them.
  platform::World world;
  platform::Input input{world};
  platform::HeadlessHost host{world};
  platform::TransformGesture* drag = nullptr;
  platform::Vec2 moved{0.0f};
  int completions = 0;
  // Declared last so that the subscriptions end before the recognizer's world is destroyed.
  platform::Subscription a, b;
};

// Brings an angle from 0 to 360 into the range atan2 gives: 225 becomes -135 and 315 becomes -45,
// while 135 stays as it is.
float signed_degrees(float degrees) {
  return degrees > 180.0f ? degrees - 360.0f : degrees;
}

TEST(KeySwipeTest, EveryMoveKeyAndEachPairOfTheDpadSwipesAlongItsDiagonal) {
  platform::log::set_stderr(false);
  struct Case {
    std::vector<const char*> keys;  // pressed in this order; gamepad buttons start with "pad:"
    float degrees;
  };
  // Arrows and WASD are the move of the same name turned 45° clockwise: Up is up-right.
  const Case cases[] = {
      {{"Q"}, 135.0f},
      {{"E"}, 45.0f},
      {{"Z"}, 225.0f},
      {{"C"}, 315.0f},
      {{"Keypad 7"}, 135.0f},
      {{"Keypad 9"}, 45.0f},
      {{"Keypad 1"}, 225.0f},
      {{"Keypad 3"}, 315.0f},
      {{"Up"}, 45.0f},
      {{"Right"}, 315.0f},
      {{"Down"}, 225.0f},
      {{"Left"}, 135.0f},
      {{"W"}, 45.0f},
      {{"D"}, 315.0f},
      {{"S"}, 225.0f},
      {{"A"}, 135.0f},
      {{"pad:dpup", "pad:dpleft"}, 135.0f},
      {{"pad:dpright", "pad:dpup"}, 45.0f},
      {{"pad:dpdown", "pad:dpleft"}, 225.0f},
      {{"pad:dpdown", "pad:dpright"}, 315.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys.front());
    // A new world and router for each case, so no key or button held in one case can pair with
    // those of the next.
    SwipeWatch watch;
    platform::KeyRouter router(watch.world);
    for (std::string_view key : c.keys) {
      // substr stops at the end of a short name, so "Q" is compared whole and goes to the
      // keyboard. "pad:dpup" reaches the router as the button "dpup".
      if (key.substr(0, 4) == "pad:") {
        router.button_down(key.substr(4));
      } else {
        router.key_down(key);
      }
    }
    // The swipe is played out over frames, so it needs time to finish before it is counted. For a
    // pair of pad buttons, the count of one also shows that the first button alone made no swipe.
    watch.host.run_frames(20);
    EXPECT_EQ(watch.completions, 1) << "one swipe";
    EXPECT_NEAR(watch.degrees(), signed_degrees(c.degrees), 0.5f);
  }
  platform::log::set_stderr(true);
}

TEST(KeySwipeTest, APressIsOneSwipeAlongItsDiagonalThroughTheRecognizers) {
  platform::log::set_stderr(false);
  struct Case {
    Diagonal diagonal;
    float degrees;
  };
  const Case cases[] = {{Diagonal::UpRight, 45.0f},
                        {Diagonal::UpLeft, 135.0f},
                        {Diagonal::DownLeft, 225.0f},
                        {Diagonal::DownRight, 315.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degrees);
    SwipeWatch watch;
    // Goes to the input service directly, without a key router, so a failure here points at the
    // swipe or the recognizer and not at the key names.
    ASSERT_TRUE(platform::press_swipe(watch.input, c.diagonal));
    watch.host.run_frames(20);
    EXPECT_EQ(watch.completions, 1);
    EXPECT_NEAR(watch.degrees(), signed_degrees(c.degrees), 0.5f);
    // The summed steps must give back the full swipe length, so no part of the way may be lost
    // between the press and the recognizer.
    EXPECT_NEAR(glm::length(watch.moved), platform::kKeySwipeLengthPixels, 1.0f);
  }
  platform::log::set_stderr(true);
}

TEST(KeySwipeTest, TheStickSwipesOncePerPush) {
  // One object takes all the readings in order, because whether a reading swipes depends on those
  // before it: after a swipe the stick must come back to rest before it can swipe again.
  platform::StickDiagonal stick;
  struct Step {
    platform::Vec2 reading;
    std::optional<Diagonal> swipe;
  };
  // The signs of the two axes choose the diagonal, and the angle need not be exact: (-0.8, 0.4) is
  // still up-left. The reading (0.1, 0.0) is what lets (-0.7, -0.5) swipe, where (-0.5, -0.5) just
  // before it did not.
  const Step steps[] = {
      {{0.2f, 0.2f}, std::nullopt},       // dead zone
      {{0.6f, 0.6f}, Diagonal::UpRight},  // pushed
      {{0.9f, 0.7f}, std::nullopt},       // still held
      {{-0.5f, -0.5f}, std::nullopt},     // swung through without coming back to rest
      {{0.1f, 0.0f}, std::nullopt},       // back to rest
      {{-0.7f, -0.5f}, Diagonal::DownLeft}, {{0.0f, 0.0f}, std::nullopt},         {{-0.8f, 0.4f}, Diagonal::UpLeft},
      {{0.0f, 0.0f}, std::nullopt},         {{0.8f, -0.4f}, Diagonal::DownRight},
  };
  for (const Step& s : steps) EXPECT_EQ(stick.update(s.reading), s.swipe) << s.reading.x << "," << s.reading.y;
}

TEST(KeySwipeTest, TheDpadSwipesWhenTheSecondButtonOfADiagonalGoesDown) {
  using B = platform::PadDiagonal::Button;
  // The object remembers which buttons are held, so each expectation below builds on the presses
  // and releases above it.
  platform::PadDiagonal pad;
  EXPECT_EQ(pad.press(B::Up), std::nullopt);
  EXPECT_EQ(pad.press(B::Right), Diagonal::UpRight);
  EXPECT_EQ(pad.press(B::Right), std::nullopt) << "a held button does not repeat";
  pad.release(B::Up);
  // Right is still held from before, so Down completes down-right without a new press of Right.
  EXPECT_EQ(pad.press(B::Down), Diagonal::DownRight);
  pad.release(B::Right);
  pad.release(B::Down);
  // With the others released, Left has no partner and gives nothing until Down joins it.
  EXPECT_EQ(pad.press(B::Left), std::nullopt);
  EXPECT_EQ(pad.press(B::Down), Diagonal::DownLeft);
}

}  // namespace

namespace {

TEST(KeySwipeTest, ShortcutKeysNameWhatTheyAskForAndOtherKeysNothing) {
  using platform::Shortcut;
  struct Case {
    const char* key;
    std::optional<Shortcut> shortcut;
    bool back = false;
    bool shift = false;  // held down before the key
  };
  // Names are matched with their case, so "u" asks for nothing though "U" is undo. The back keys
  // set the back flag and no shortcut.
  const Case cases[] = {
      {"Backspace", Shortcut::Undo},
      {"U", Shortcut::Undo},
      {"R", Shortcut::Restart},
      {"N", Shortcut::Next},
      {"H", Shortcut::Hint},
      {"Y", Shortcut::Redo},
      {"Return", Shortcut::Press},
      {"Keypad Enter", Shortcut::Press},
      {"Space", Shortcut::Press},
      {"Escape", std::nullopt, true},
      {"AC Back", std::nullopt, true},
      {"Q", std::nullopt},
      {"u", std::nullopt},
      {"", std::nullopt},
      // Shift turns undo round; any other key is the same with it.
      {"Backspace", Shortcut::Redo, false, true},
      {"U", Shortcut::Undo, false, true},
      {"Y", Shortcut::Redo, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + (c.shift ? " with Shift" : ""));
    platform::World world;
    platform::Input input(world);
    platform::HeadlessHost host(world);
    platform::KeyRouter router(world);
    // Shift goes down first and is not released, since the router must know it is held when the
    // key arrives.
    if (c.shift) router.key_down("Left Shift");
    EXPECT_EQ(router.key_down(c.key), platform::KeyRouter::HostAction::None);
    // Exactly one frame: it delivers the queued key, and a second would clear it again.
    host.run_frames(1);
    for (std::size_t i = 0; i < platform::kShortcutCount; ++i) {
      const auto s = static_cast<Shortcut>(i);
      // Checks every shortcut, not just the expected one, so a key that asked for two things would
      // fail. A case without a shortcut compares unequal to each and so expects none.
      EXPECT_EQ(input.shortcut_pressed(s), c.shortcut == s) << "shortcut " << i;
    }
    EXPECT_EQ(input.back_pressed(), c.back);
  }
  platform::World world;
  platform::Input input(world);
  platform::KeyRouter router(world);
  // The router returns this action to its caller instead of queueing it in the input, so no frame
  // has to run.
  EXPECT_EQ(router.key_down("F11"), platform::KeyRouter::HostAction::ToggleFullScreen) << "the window's own";
}

TEST(KeySwipeTest, AShortcutHoldsForTheFrameItIsDeliveredIn) {
  platform::World world;
  platform::Input input(world);
  platform::HeadlessHost host(world);
  input.shortcut(platform::Shortcut::Hint);
  EXPECT_FALSE(input.shortcut_pressed(platform::Shortcut::Hint)) << "queued until the Input step";
  host.run_frames(1);
  EXPECT_TRUE(input.shortcut_pressed(platform::Shortcut::Hint));
  EXPECT_FALSE(input.shortcut_pressed(platform::Shortcut::Undo));
  host.run_frames(1);
  EXPECT_FALSE(input.shortcut_pressed(platform::Shortcut::Hint));
}

}  // namespace
