// Keyboard and gamepad moves: a move key names one screen diagonal and a press becomes a synthetic
// swipe along it, played through the touch queue like a finger's, so every rule of swipe input
// holds for keys too; the stick and the d-pad's pairs of buttons name diagonals as well. No window
// code here: KeyRouter takes the window's keys and buttons by name.
#pragma once

#include "platform/core/Math.h"
#include "platform/input/Input.h"

#include <optional>
#include <string_view>

namespace platform {

class Input;

// The four screen diagonals, counter-clockwise from the screen's +x axis.
enum class Diagonal { UpRight, UpLeft, DownLeft, DownRight };

// Angle of a diagonal in degrees (45, 135, 225, 315).
float diagonal_angle(Diagonal diagonal);
std::string_view diagonal_name(Diagonal diagonal);

// The swipe a key press plays: from the screen centre, long enough for any swipe recognizer.
inline constexpr float kKeySwipeLengthPixels = 240.0f;
inline constexpr int kKeySwipeMoveFrames = 3;

// Queues the swipe along `diagonal`; false (logged by the injector) when the input script is full.
bool press_swipe(Input& input, Diagonal diagonal);

// The diagonal a gamepad stick points to: once it leaves the dead zone and until it comes back,
// one swipe per push. Stick coordinates are -1..1 with y up.
class StickDiagonal {
 public:
  static constexpr float kPushed = 0.6f;
  static constexpr float kReleased = 0.3f;

  // A diagonal when this reading starts a push; nothing while held or at rest.
  std::optional<Diagonal> update(Vec2 stick);

 private:
  bool latched_ = false;
};

// The d-pad: a diagonal is two neighbouring buttons held together; reported when the second
// goes down.
class PadDiagonal {
 public:
  enum class Button { Up, Down, Left, Right };
  std::optional<Diagonal> press(Button button);
  void release(Button button);

 private:
  bool up_ = false, down_ = false, left_ = false, right_ = false;
};

// The help line that tells players the keys (the bare board's; the level interface shows its own,
// in the player's language).
inline constexpr std::string_view kKeyHelpLine =
    "Keys: Q E Z C or keypad 7 9 1 3 move diagonally; arrows / WASD: Up = up-right, Right = down-right, "
    "Down = down-left, Left = up-left; F11 full screen";

}  // namespace platform
