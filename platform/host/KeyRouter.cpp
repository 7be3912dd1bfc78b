// Keys and gamepad buttons into the engine's input (see KeyRouter.h).
#include "platform/host/KeyRouter.h"

#include "platform/controls/Controls.h"
#include "platform/controls/InputNames.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/keyboard/Keyboard.h"

#include <cmath>

namespace platform {

namespace {

bool is_shift(std::string_view key) {
  return key == "Left Shift" || key == "Right Shift";
}

bool presses(std::string_view key) {
  return key == "Return" || key == "Keypad Enter" || key == "Space";
}

std::optional<Navigation> navigation_of_key(std::string_view key, bool shift) {
  if (key == "Up") return Navigation::Up;
  if (key == "Down") return Navigation::Down;
  if (key == "Left") return Navigation::Left;
  if (key == "Right") return Navigation::Right;
  if (key == "Tab") return shift ? Navigation::Previous : Navigation::Next;
  return std::nullopt;
}

std::optional<PadDiagonal::Button> dpad_of(std::string_view button) {
  if (button == "dpup") return PadDiagonal::Button::Up;
  if (button == "dpdown") return PadDiagonal::Button::Down;
  if (button == "dpleft") return PadDiagonal::Button::Left;
  if (button == "dpright") return PadDiagonal::Button::Right;
  return std::nullopt;
}

// Covers all four buttons, which lets navigate_button dereference the result unchecked.
std::optional<Navigation> navigation_of(PadDiagonal::Button button) {
  switch (button) {
    case PadDiagonal::Button::Up:
      return Navigation::Up;
    case PadDiagonal::Button::Down:
      return Navigation::Down;
    case PadDiagonal::Button::Left:
      return Navigation::Left;
    case PadDiagonal::Button::Right:
      return Navigation::Right;
  }
  return std::nullopt;
}

// A gamepad button as a key, for a scene that reads the keys itself (the level editor): the d-pad
// moves its cursor, A places, X takes away, Y turns, L3 raises, the shoulders step through the
// palette, the triggers undo and redo, Start plays, R3 (Tab) goes to the buttons; B and Back stay
// the back key.
std::optional<KeyPress> key_of_button(std::string_view button) {
  struct Named {
    std::string_view button;
    char32_t key;
  };
  static constexpr Named kKeys[] = {{"dpup", KeyPress::kUp},
                                    {"dpdown", KeyPress::kDown},
                                    {"dpleft", KeyPress::kLeft},
                                    {"dpright", KeyPress::kRight},
                                    {"a", KeyPress::kEnter},
                                    {"x", U'X'},
                                    {"y", U'R'},
                                    {"leftstick", U'F'},
                                    {"leftshoulder", U'['},
                                    {"rightshoulder", U']'},
                                    {"lefttrigger", U'U'},
                                    {"righttrigger", U'Y'},
                                    {"start", U'P'},
                                    {"rightstick", KeyPress::kTab}};
  // A button missing from the table, such as b, gives nothing, and button_down then carries on
  // with its other routes.
  for (const Named& n : kKeys)
    if (n.button == button) return KeyPress{n.key, false, false};
  return std::nullopt;
}

const Controls& default_controls() {
  static const Controls kDefaults;
  return kDefaults;
}

}  // namespace

KeyRouter::KeyRouter(World& world) : world_(world) {}

Input& KeyRouter::input() const {
  return world_.service<Input>();
}

// Looked up on each call, so a Controls service that the world gains later takes over from the
// defaults at the next key.
const Controls& KeyRouter::controls() const {
  const Controls* own = world_.find_service<Controls>();
  return own ? *own : default_controls();
}

// Runs one action on the input and returns what is left for the host, which is only full screen. A
// move turns 45 degrees clockwise from its name: up, at 90 degrees, becomes up-right at 45, and
// right, at 0, becomes down-right at 315.
KeyRouter::HostAction KeyRouter::act(Action action) {
  switch (action) {
    case Action::MoveUp:
      press_swipe(input(), Diagonal::UpRight);
      break;
    case Action::MoveRight:
      press_swipe(input(), Diagonal::DownRight);
      break;
    case Action::MoveDown:
      press_swipe(input(), Diagonal::DownLeft);
      break;
    case Action::MoveLeft:
      press_swipe(input(), Diagonal::UpLeft);
      break;
    case Action::Undo:
      input().shortcut(Shortcut::Undo);
      break;
    case Action::Redo:
      input().shortcut(Shortcut::Redo);
      break;
    case Action::Restart:
      input().shortcut(Shortcut::Restart);
      break;
    case Action::Hint:
      input().shortcut(Shortcut::Hint);
      break;
    case Action::Next:
      input().shortcut(Shortcut::Next);
      break;
    case Action::Levels:
      input().shortcut(Shortcut::Levels);
      break;
    case Action::Back:
      input().back_key();
      break;
    case Action::FullScreen:
      return HostAction::ToggleFullScreen;
    case Action::GamePointer:
    case Action::SystemPointer:
      break;  // read while held, from the keyboard service
  }
  return HostAction::None;
}

// True means the key is used up and key_down stops there; false, for a key the menu has no use for
// or when no menu holds the navigation, lets the player's controls have it.
bool KeyRouter::navigate_key(std::string_view key) {
  if (!input().wants_navigation()) return false;
  if (const auto step = navigation_of_key(key, shift_)) {
    input().navigate(*step);
    return true;
  }
  if (presses(key)) {
    input().shortcut(Shortcut::Press);
    return true;
  }
  if (key == "Escape") {
    input().back_key();
    return true;
  }
  return false;
}

// The order decides who gets the key: capture, then the menu, then the player's controls, and last
// the plain press of Enter or Space.
KeyRouter::HostAction KeyRouter::key_down(std::string_view key) {
  input().keys_used();
  // Noted before any return below, since the Tab and Backspace rules read shift_ on later keys.
  if (is_shift(key)) shift_ = true;
  // The keyboard service hears the key even when capture or a menu takes it, matching the release
  // that key_up sends.
  if (Keyboard* keyboard = world_.find_service<Keyboard>()) keyboard->press(key);
  // Ahead of navigation, so Enter or Escape can be captured instead of pressing a button or going
  // back.
  if (input().wants_capture()) {
    input().capture(std::string(key), false);
    return HostAction::None;
  }
  if (navigate_key(key)) return HostAction::None;
  if (const auto action = controls().action_of_key(key)) {
    // Shift turns Backspace's undo round.
    if (*action == Action::Undo && shift_ && key == "Backspace") return act(Action::Redo);
    return act(*action);
  }
  // Reached only when no action has the key: with Space bound to Hint, Space asks for the hint and
  // presses nothing.
  if (presses(key)) input().shortcut(Shortcut::Press);
  return HostAction::None;
}

void KeyRouter::key_up(std::string_view key) {
  if (is_shift(key)) shift_ = false;
  if (Keyboard* keyboard = world_.find_service<Keyboard>()) keyboard->release(key);
}

// In a menu a single d-pad button steps at once, and dpad_ is not told, so no half of a pair is
// left over for the board.
bool KeyRouter::navigate_button(std::string_view button) {
  if (!input().wants_navigation()) return false;
  if (const auto d = dpad_of(button)) {
    input().navigate(*navigation_of(*d));
    return true;
  }
  if (button == "a") {
    input().shortcut(Shortcut::Press);
    return true;
  }
  if (button == "b" || button == "start") {
    input().back_key();
    return true;
  }
  return false;
}

KeyRouter::HostAction KeyRouter::button_down(std::string_view button) {
  input().keys_used();
  if (input().wants_capture()) {
    input().capture(std::string(button), true);
    return HostAction::None;
  }
  // While a text field takes typing, buttons skip the key table, so A goes on to navigate_button
  // or the controls instead of sending Enter.
  if (input().wants_keys() && !input().wants_text()) {
    if (const auto key = key_of_button(button)) {
      input().key_press(*key);
      return HostAction::None;
    }
  }
  if (navigate_button(button)) return HostAction::None;
  if (const auto d = dpad_of(button)) {
    // The first button of a pair gives no diagonal: right alone does nothing, then up with right
    // still held swipes up-right. Either way the button is used up and the controls are not asked
    // about it.
    if (const auto diagonal = dpad_.press(*d)) press_swipe(input(), *diagonal);
    return HostAction::None;
  }
  if (const auto action = controls().action_of_button(button)) return act(*action);
  if (button == "a") input().shortcut(Shortcut::Press);
  return HostAction::None;
}

// Released in every mode, so a button pressed on the board and let go in a menu does not stay held
// and complete a false pair later.
void KeyRouter::button_up(std::string_view button) {
  if (const auto d = dpad_of(button)) dpad_.release(*d);
}

void KeyRouter::stick(Vec2 position) {
  // Only a real push counts as use, so a stick resting slightly off centre does not.
  if (std::hypot(position.x, position.y) >= StickDiagonal::kPushed) input().keys_used();
  const bool steps = input().wants_navigation() || (input().wants_keys() && !input().wants_text());
  if (!steps) {
    stick_latched_ = false;
    if (const auto diagonal = stick_.update(position)) press_swipe(input(), *diagonal);
    return;
  }
  // In a menu the stick steps the focus once per push, along its stronger axis.
  const float length = std::hypot(position.x, position.y);
  // Two thresholds keep a wavering stick from stepping twice: 0.7 steps, 0.5 does nothing, 0.2
  // re-arms, and the next reading of 0.6 or more steps again.
  if (stick_latched_) {
    if (length < StickDiagonal::kReleased) stick_latched_ = false;
    return;
  }
  if (length < StickDiagonal::kPushed) return;
  stick_latched_ = true;
  // On a tie the horizontal axis wins: (0.5, 0.5) has length 0.71, past the 0.6 push, and steps
  // right.
  const bool sideways = std::abs(position.x) >= std::abs(position.y);
  if (!input().wants_navigation()) {
    // The editor's cursor, one slot a push, as the d-pad moves it.
    const char32_t k = sideways ? (position.x > 0.0f ? KeyPress::kRight : KeyPress::kLeft)
                                : (position.y > 0.0f ? KeyPress::kUp : KeyPress::kDown);
    input().key_press({k, false, false});
    return;
  }
  if (sideways) {
    input().navigate(position.x > 0.0f ? Navigation::Right : Navigation::Left);
  } else {
    input().navigate(position.y > 0.0f ? Navigation::Up : Navigation::Down);
  }
}

void KeyRouter::release_all() {
  shift_ = false;
  stick_latched_ = false;
  for (auto b :
       {PadDiagonal::Button::Up, PadDiagonal::Button::Down, PadDiagonal::Button::Left, PadDiagonal::Button::Right})
    dpad_.release(b);
  if (Keyboard* keyboard = world_.find_service<Keyboard>()) keyboard->release_all();
}

}  // namespace platform
