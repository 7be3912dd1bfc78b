// The one path from keys and gamepad buttons to the engine's input: in play the player's controls
// say what each asks for; while a menu holds the navigation its keys step and press the focus;
// while the controls panel waits for a binding every key goes to it and nothing else happens.
#include "platform/controls/Controls.h"
#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/host/HeadlessHost.h"
#include "platform/host/KeyRouter.h"
#include "platform/input/Input.h"
#include "platform/keyboard/Keyboard.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using platform::KeyRouter;
using platform::Navigation;
using platform::Shortcut;

// What one key or button did, as the frame after it sees it.
struct Seen {
  std::vector<Navigation> steps;
  std::vector<Shortcut> shortcuts;
  bool back = false;
  bool swipe = false;
  std::vector<std::string> captured;

  // The comparison covers each member, so a test that expects one step also fails if a shortcut, a
  // back, a swipe or a captured key came along with it.
  bool operator==(const Seen&) const = default;
};

Seen nothing() {
  return {};
}
Seen stepped(Navigation n) {
  Seen s;
  s.steps = {n};
  return s;
}
Seen asked(Shortcut k) {
  Seen s;
  s.shortcuts = {k};
  return s;
}
Seen backed() {
  Seen s;
  s.back = true;
  return s;
}
Seen swiped() {
  Seen s;
  s.swipe = true;
  return s;
}

// Holds one world with the input, keyboard, controls and host that the router works with. Tests
// feed the router key, button and stick events, let frames run and read the result from the input,
// so the whole path is exercised and not the router alone.
class KeyRouterTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::log::set_stderr(false); }
  void TearDown() override {
    // Empties the world while the members built on it still exist; they are destroyed only after
    // TearDown has returned.
    world.clear();
    platform::log::set_stderr(true);
  }
  // Sends the events, runs exactly one frame and reads what the input reports for that frame. The
  // 30 frames afterwards come after the reading, so a swipe begun here cannot be counted again by
  // the next call.
  Seen after(const std::function<void()>& press) {
    press();
    host.run_frames(1);
    Seen s;
    s.steps = input.navigations();
    for (std::size_t i = 0; i < platform::kShortcutCount; ++i)
      if (input.shortcut_pressed(static_cast<Shortcut>(i))) s.shortcuts.push_back(static_cast<Shortcut>(i));
    s.back = input.back_pressed();
    // A swipe shows either as a script that is playing or as a touch that has just begun, so
    // either sign counts.
    s.swipe = input.script_playing() || input.touch_began();
    for (const auto& c : input.captured()) s.captured.push_back(c.name);
    host.run_frames(30);  // any swipe plays out
    return s;
  }
  // Down and up both arrive before the frame runs, so a tap shorter than a frame must still be
  // noticed.
  Seen key(std::string_view name) {
    return after([&] {
      router.key_down(name);
      router.key_up(name);
    });
  }
  Seen button(std::string_view name) {
    return after([&] {
      router.button_down(name);
      router.button_up(name);
    });
  }

  // Must stay the first member: the ones below are constructed from it, and reverse destruction
  // order lets it outlive them.
  platform::World world;
  platform::Input input{world};
  platform::HeadlessHost host{world};
  platform::Keyboard keyboard{world};
  platform::Controls controls{world};
  KeyRouter router{world};
  // Stands for whoever holds the navigation, the capture or the key focus. Each release names the
  // same object that did the taking.
  platform::GameObject& menu = world.create("Menu");
};

// Each row runs twice in the same world, first with the navigation held and then after its
// release. "Up" must therefore give a step and no swipe the first time, and a swipe and no step
// the second.
TEST_F(KeyRouterTest, AMenuTakesItsKeysAndButtonsAndPlayTakesTheControls) {
  struct Case {
    const char* name;
    // Chooses between button() and key() for the name.
    bool pad;
    Seen in_menu;
    Seen in_play;
  };
  const Case cases[] = {
      {"Up", false, stepped(Navigation::Up), swiped()},
      {"Left", false, stepped(Navigation::Left), swiped()},
      {"Tab", false, stepped(Navigation::Next), nothing()},
      {"Return", false, asked(Shortcut::Press), asked(Shortcut::Press)},
      {"Space", false, asked(Shortcut::Press), asked(Shortcut::Press)},
      {"Escape", false, backed(), backed()},
      {"U", false, asked(Shortcut::Undo), asked(Shortcut::Undo)},  // other keys still ask for their actions
      {"dpdown", true, stepped(Navigation::Down), nothing()},      // one d-pad button alone moves nothing
      {"a", true, asked(Shortcut::Press), asked(Shortcut::Press)},
      {"b", true, backed(), backed()},
      {"start", true, backed(), backed()},
      {"x", true, asked(Shortcut::Undo), asked(Shortcut::Undo)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    input.take_navigation(menu);
    EXPECT_EQ(c.pad ? button(c.name) : key(c.name), c.in_menu) << "in a menu";
    input.release_navigation(menu);
    EXPECT_EQ(c.pad ? button(c.name) : key(c.name), c.in_play) << "in play";
  }
}

// All four events arrive before the frame, and Shift is up again by the time it runs. The
// direction must therefore follow from the order of the events, not from what is held during the
// frame.
TEST_F(KeyRouterTest, ShiftTabStepsBack) {
  input.take_navigation(menu);
  const Seen back = after([&] {
    router.key_down("Left Shift");
    router.key_down("Tab");
    router.key_up("Tab");
    router.key_up("Left Shift");
  });
  EXPECT_EQ(back.steps, std::vector<Navigation>{Navigation::Previous});
  EXPECT_EQ(key("Tab").steps, std::vector<Navigation>{Navigation::Next}) << "Shift was let go";
}

// Binding replaces the old key instead of adding a second one: U, E and the y button lose their
// actions. The bindings are asserted because the later checks mean nothing if one of them was
// refused.
TEST_F(KeyRouterTest, RemappedKeysAskForTheirNewActionsAndTheOldOnesForNothing) {
  ASSERT_TRUE(controls.bind_key(platform::Action::Undo, "J").bound());
  ASSERT_TRUE(controls.bind_key(platform::Action::MoveUp, "I").bound());
  ASSERT_TRUE(controls.bind_button(platform::Action::Hint, "leftstick").bound());
  EXPECT_EQ(key("J").shortcuts, std::vector<Shortcut>{Shortcut::Undo});
  EXPECT_EQ(key("U"), nothing());
  EXPECT_TRUE(key("I").swipe);
  EXPECT_FALSE(key("E").swipe) << "E is no move key any more";
  EXPECT_EQ(button("leftstick").shortcuts, std::vector<Shortcut>{Shortcut::Hint});
  EXPECT_EQ(button("y"), nothing());
}

TEST_F(KeyRouterTest, WhileCapturedEveryKeyAndButtonGoesToTheCaptureAlone) {
  // The menu holds the navigation as well, so the capture has to win over a menu that would
  // otherwise take Escape and Tab.
  input.take_navigation(menu);
  input.take_capture(menu);
  for (const char* name : {"Escape", "Tab", "U", "F11"}) {
    SCOPED_TRACE(name);
    router.key_down(name);
    // A second down with no up in between, as from a key that is held. The router must answer it
    // with no host action either, which matters for F11.
    EXPECT_EQ(router.key_down(name), KeyRouter::HostAction::None) << "not even full screen";
    router.key_up(name);
    host.run_frames(1);
    EXPECT_FALSE(input.back_pressed());
    EXPECT_TRUE(input.navigations().empty());
  }
  EXPECT_EQ(button("b").captured, std::vector<std::string>{"b"});
  input.release_capture(menu);
  // The menu still holds the navigation here; only the capture has ended, and Escape means back
  // again.
  EXPECT_TRUE(key("Escape").back);
}

// The larger axis decides the step, so {0.9, 0.2} is Right, and positive y is up, so {0.1, -0.8}
// is Down. A push gives one step until the stick has returned to the centre.
TEST_F(KeyRouterTest, TheStickStepsAMenuOncePerPushAndMovesInPlay) {
  input.take_navigation(menu);
  const Seen right = after([&] { router.stick({0.9f, 0.2f}); });
  EXPECT_EQ(right.steps, std::vector<Navigation>{Navigation::Right});
  EXPECT_TRUE(after([&] { router.stick({0.95f, 0.1f}); }).steps.empty()) << "still held";
  // Without this return to the centre the next push would count as the same one still held.
  after([&] { router.stick({0.0f, 0.0f}); });
  EXPECT_EQ(after([&] { router.stick({0.1f, -0.8f}); }).steps, std::vector<Navigation>{Navigation::Down});
  after([&] { router.stick({0.0f, 0.0f}); });
  input.release_navigation(menu);
  // In play the two axes together make a move, whereas a single d-pad button in the table above
  // gives none.
  EXPECT_TRUE(after([&] { router.stick({0.7f, 0.7f}); }).swipe);
}

TEST_F(KeyRouterTest, AGamepadWorksAScreenThatReadsKeysByItsKeys) {
  using platform::KeyPress;
  input.take_key_focus(menu);
  // Returns the key codes of one frame. Unlike after() it runs no further frames, so the check for
  // a playing swipe that follows still sees that same frame.
  const auto pressed = [&](const std::function<void()>& press) {
    press();
    host.run_frames(1);
    std::vector<char32_t> keys;
    for (const KeyPress& k : input.keys()) keys.push_back(k.key);
    return keys;
  };
  // While a screen holds the key focus, each of these buttons arrives as a key code and not as the
  // action it is bound to: x gives the letter X here, but Undo once the focus is released.
  const std::pair<const char*, char32_t> cases[] = {{"dpup", KeyPress::kUp},
                                                    {"dpleft", KeyPress::kLeft},
                                                    {"a", KeyPress::kEnter},
                                                    {"x", U'X'},
                                                    {"y", U'R'},
                                                    {"leftstick", U'F'},
                                                    {"leftshoulder", U'['},
                                                    {"rightshoulder", U']'},
                                                    {"lefttrigger", U'U'},
                                                    {"righttrigger", U'Y'},
                                                    {"start", U'P'}};
  for (const auto& [name, key] : cases) {
    SCOPED_TRACE(name);
    EXPECT_EQ(pressed([&] {
                router.button_down(name);
                router.button_up(name);
              }),
              std::vector<char32_t>{key});
    EXPECT_FALSE(input.script_playing()) << "no swipe";
  }
  EXPECT_TRUE(button("b").back) << "B stays the back key";
  EXPECT_EQ(pressed([&] { router.stick({0.9f, 0.1f}); }), std::vector<char32_t>{KeyPress::kRight});
  // The stick never went back to the centre, so this is still the first push and adds no key.
  EXPECT_TRUE(pressed([&] { router.stick({0.95f, 0.0f}); }).empty()) << "one step a push";
  input.release_key_focus(menu);
  EXPECT_EQ(button("x").shortcuts, std::vector<Shortcut>{Shortcut::Undo}) << "the controls again";
}

// A key can be asked for by its name or by its character, and the lower-case 'k' finds the key
// named "K". Left Shift gets no key_up, so only release_all can have let it go.
TEST_F(KeyRouterTest, HeldKeysAreToldToTheKeyboardAndLetGoTogether) {
  router.key_down("K");
  router.key_down("Left Shift");
  EXPECT_TRUE(keyboard.held("K"));
  EXPECT_TRUE(keyboard.held('k'));
  router.key_up("K");
  EXPECT_FALSE(keyboard.held("K"));
  router.release_all();
  EXPECT_FALSE(keyboard.held("Left Shift"));
}

}  // namespace
