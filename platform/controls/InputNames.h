// The names of keys and gamepad buttons the game knows, as settings.json, the controls panel and
// the simulator spell them: keys by the names the window system gives them ("Backspace", "U",
// "Keypad 7", "Left Shift"), gamepad buttons by the game-controller names ("a", "start", "dpleft",
// "leftshoulder"; the triggers "lefttrigger" and "righttrigger" count as buttons).
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace platform {

// Whether `name` is a key of a keyboard by the window system's name for it.
bool is_key_name(std::string_view name);

enum class PadButton {
  A,
  B,
  X,
  Y,
  Back,
  Guide,
  Start,
  LeftStick,
  RightStick,
  LeftShoulder,
  RightShoulder,
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight,
  Misc1,
  Paddle1,
  Paddle2,
  Paddle3,
  Paddle4,
  Touchpad,
  LeftTrigger,
  RightTrigger,
};

std::string_view pad_button_name(PadButton button);
// How the button is marked on a gamepad ("A", "LB", "Start"): what the controls panel shows.
std::string_view pad_button_label(PadButton button);
std::optional<PadButton> pad_button_from_name(std::string_view name);
// The d-pad (it moves the characters and the focus) and the system's own button are never
// bound to an action.
bool is_bindable(PadButton button);

}  // namespace platform
