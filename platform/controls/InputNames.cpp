// Key and gamepad button names (see InputNames.h).
#include "platform/controls/InputNames.h"

#include <algorithm>
#include <array>
#include <string>

namespace platform {

namespace {

// Keys by the window system's names that are not a single letter or digit.
constexpr std::string_view kNamedKeys[] = {
    "Return",     "Escape",   "Backspace",   "Tab",        "Space",       "-",         "=",
    "[",          "]",        "\\",          "#",          ";",           "'",         "`",
    ",",          ".",        "/",           "CapsLock",   "F1",          "F2",        "F3",
    "F4",         "F5",       "F6",          "F7",         "F8",          "F9",        "F10",
    "F11",        "F12",      "PrintScreen", "ScrollLock", "Pause",       "Insert",    "Home",
    "PageUp",     "Delete",   "End",         "PageDown",   "Right",       "Left",      "Down",
    "Up",         "Numlock",  "Keypad /",    "Keypad *",   "Keypad -",    "Keypad +",  "Keypad Enter",
    "Keypad 1",   "Keypad 2", "Keypad 3",    "Keypad 4",   "Keypad 5",    "Keypad 6",  "Keypad 7",
    "Keypad 8",   "Keypad 9", "Keypad 0",    "Keypad .",   "Application", "Menu",      "Left Ctrl",
    "Left Shift", "Left Alt", "Left GUI",    "Right Ctrl", "Right Shift", "Right Alt", "Right GUI",
    "AC Back",
};

// `name` is the form that bindings hold and that is looked up again; `label` is only handed out
// and never read back.
struct NamedButton {
  PadButton button;
  std::string_view name;
  std::string_view label;
};

// The lookups search by value, so the order of the rows is free. A new button needs a row here and
// a larger count. Changing a name makes bindings already saved under the old one unknown, and
// load() then falls back to the defaults for that entry.
constexpr std::array<NamedButton, 23> kButtons{{
    {PadButton::A, "a", "A"},
    {PadButton::B, "b", "B"},
    {PadButton::X, "x", "X"},
    {PadButton::Y, "y", "Y"},
    {PadButton::Back, "back", "Back"},
    {PadButton::Guide, "guide", "Guide"},
    {PadButton::Start, "start", "Start"},
    {PadButton::LeftStick, "leftstick", "L3"},
    {PadButton::RightStick, "rightstick", "R3"},
    {PadButton::LeftShoulder, "leftshoulder", "LB"},
    {PadButton::RightShoulder, "rightshoulder", "RB"},
    {PadButton::DpadUp, "dpup", "D-pad up"},
    {PadButton::DpadDown, "dpdown", "D-pad down"},
    {PadButton::DpadLeft, "dpleft", "D-pad left"},
    {PadButton::DpadRight, "dpright", "D-pad right"},
    {PadButton::Misc1, "misc1", "Misc"},
    {PadButton::Paddle1, "paddle1", "P1"},
    {PadButton::Paddle2, "paddle2", "P2"},
    {PadButton::Paddle3, "paddle3", "P3"},
    {PadButton::Paddle4, "paddle4", "P4"},
    {PadButton::Touchpad, "touchpad", "Touchpad"},
    {PadButton::LeftTrigger, "lefttrigger", "LT"},
    {PadButton::RightTrigger, "righttrigger", "RT"},
}};

}  // namespace

// The length is tested first, so an empty name never reaches name[0]. Case matters: "A" is a key,
// "a" is not. Longer names must match the table exactly, so "F12" passes and "F13" does not.
bool is_key_name(std::string_view name) {
  if (name.size() == 1 && ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= '0' && name[0] <= '9'))) return true;
  return std::find(std::begin(kNamedKeys), std::end(kNamedKeys), name) != std::end(kNamedKeys);
}

// The "?" for a button without a row is not a name itself: pad_button_from_name() gives nullopt
// for it.
std::string_view pad_button_name(PadButton button) {
  for (const NamedButton& b : kButtons)
    if (b.button == button) return b.name;
  return "?";
}

// Takes the exact name only: "leftshoulder" is found, while its label "LB" is not.
std::optional<PadButton> pad_button_from_name(std::string_view name) {
  for (const NamedButton& b : kButtons)
    if (b.name == name) return b.button;
  return std::nullopt;
}

std::string_view pad_button_label(PadButton button) {
  for (const NamedButton& b : kButtons)
    if (b.button == button) return b.label;
  return "?";
}

// Separate from the name lookup, so a caller can tell a button that is known but reserved from an
// unknown one. Both bind_button() and the loading of the settings ask here. A button added to the
// enum can be bound unless it is listed among these cases.
bool is_bindable(PadButton button) {
  switch (button) {
    case PadButton::DpadUp:
    case PadButton::DpadDown:
    case PadButton::DpadLeft:
    case PadButton::DpadRight:
    case PadButton::Guide:
      return false;
    default:
      return true;
  }
}

}  // namespace platform
