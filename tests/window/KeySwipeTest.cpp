// Keys and gamepad diagonals become swipes through the touch path.
#include "platform/device/Log.h"
#include "platform/host/HeadlessHost.h"
#include "platform/host/KeySwipes.h"
#include "platform/input/Input.h"
#include "platform/input/TransformGesture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using platform::Diagonal;
using platform::SwipeKey;

TEST(KeySwipeTest, EveryKeyNamesItsDiagonal) {
  struct Case {
    SwipeKey key;
    Diagonal diagonal;
  };
  // Arrows and WASD are the move of the same name turned 45° clockwise: Up is up-right.
  const Case cases[] = {
      {SwipeKey::Q, Diagonal::UpLeft},
      {SwipeKey::E, Diagonal::UpRight},
      {SwipeKey::Z, Diagonal::DownLeft},
      {SwipeKey::C, Diagonal::DownRight},
      {SwipeKey::Keypad7, Diagonal::UpLeft},
      {SwipeKey::Keypad9, Diagonal::UpRight},
      {SwipeKey::Keypad1, Diagonal::DownLeft},
      {SwipeKey::Keypad3, Diagonal::DownRight},
      {SwipeKey::Up, Diagonal::UpRight},
      {SwipeKey::Right, Diagonal::DownRight},
      {SwipeKey::Down, Diagonal::DownLeft},
      {SwipeKey::Left, Diagonal::UpLeft},
      {SwipeKey::W, Diagonal::UpRight},
      {SwipeKey::D, Diagonal::DownRight},
      {SwipeKey::S, Diagonal::DownLeft},
      {SwipeKey::A, Diagonal::UpLeft},
      {SwipeKey::PadUpLeft, Diagonal::UpLeft},
      {SwipeKey::PadUpRight, Diagonal::UpRight},
      {SwipeKey::PadDownLeft, Diagonal::DownLeft},
      {SwipeKey::PadDownRight, Diagonal::DownRight},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::diagonal_of(c.key), c.diagonal) << static_cast<int>(c.key);
}

TEST(KeySwipeTest, APressIsOneSwipeAlongItsDiagonalThroughTheRecognizers) {
  platform::log::set_stderr(false);
  struct Case {
    SwipeKey key;
    float degrees;
  };
  const Case cases[] = {{SwipeKey::E, 45.0f}, {SwipeKey::Q, 135.0f}, {SwipeKey::Z, 225.0f}, {SwipeKey::C, 315.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degrees);
    platform::World world;
    platform::Input input(world);
    platform::HeadlessHost host(world);
    auto& object = world.create("Swipes");
    auto& drag = object.add_component<platform::TransformGesture>();
    platform::Vec2 moved(0.0f);
    int completions = 0;
    auto a = drag.listen(drag.transformed, [&] { moved += drag.delta_position(); });
    auto b = drag.listen(drag.completed, [&] { ++completions; });
    ASSERT_TRUE(platform::press_swipe_key(input, c.key));
    host.run_frames(20);
    EXPECT_EQ(completions, 1);
    EXPECT_NEAR(std::atan2(moved.y, moved.x) * 180.0f / 3.14159265f, c.degrees > 180 ? c.degrees - 360 : c.degrees,
                0.5f);
    EXPECT_NEAR(glm::length(moved), platform::kKeySwipeLengthPixels, 1.0f);
  }
  platform::log::set_stderr(true);
}

TEST(KeySwipeTest, TheStickSwipesOncePerPush) {
  platform::StickDiagonal stick;
  struct Step {
    platform::Vec2 reading;
    std::optional<Diagonal> swipe;
  };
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
  platform::PadDiagonal pad;
  EXPECT_EQ(pad.press(B::Up), std::nullopt);
  EXPECT_EQ(pad.press(B::Right), Diagonal::UpRight);
  EXPECT_EQ(pad.press(B::Right), std::nullopt) << "a held button does not repeat";
  pad.release(B::Up);
  EXPECT_EQ(pad.press(B::Down), Diagonal::DownRight);
  pad.release(B::Right);
  pad.release(B::Down);
  EXPECT_EQ(pad.press(B::Left), std::nullopt);
  EXPECT_EQ(pad.press(B::Down), Diagonal::DownLeft);
}

}  // namespace

namespace {

TEST(KeySwipeTest, ShortcutKeysNameWhatTheyAskForAndOtherKeysNothing) {
  using platform::Shortcut;
  const std::pair<const char*, std::optional<Shortcut>> keys[] = {
      {"Backspace", Shortcut::Undo},
      {"U", Shortcut::Undo},
      {"R", Shortcut::Restart},
      {"N", Shortcut::Next},
      {"H", Shortcut::Hint},
      {"Y", Shortcut::Redo},
      {"Return", Shortcut::Press},
      {"Keypad Enter", Shortcut::Press},
      {"Space", Shortcut::Press},
      {"Q", std::nullopt},
      {"Escape", std::nullopt},
      {"u", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [name, shortcut] : keys) EXPECT_EQ(platform::shortcut_of_key(name), shortcut) << '"' << name << '"';
  // Shift turns undo round; any other key is the same with it.
  EXPECT_EQ(platform::shortcut_of_key("Backspace", true), Shortcut::Redo);
  EXPECT_EQ(platform::shortcut_of_key("U", true), Shortcut::Undo);
  EXPECT_EQ(platform::shortcut_of_key("Y", true), Shortcut::Redo);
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
