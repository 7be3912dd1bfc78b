// Keys and gamepad diagonals as synthetic swipes.
#include "platform/host/KeySwipes.h"

#include "platform/input/SwipeInjector.h"

#include <cmath>

namespace platform {

float diagonal_angle(Diagonal diagonal) {
  switch (diagonal) {
    case Diagonal::UpRight:
      return 45.0f;
    case Diagonal::UpLeft:
      return 135.0f;
    case Diagonal::DownLeft:
      return 225.0f;
    case Diagonal::DownRight:
      return 315.0f;
  }
  return 45.0f;
}

std::string_view diagonal_name(Diagonal diagonal) {
  switch (diagonal) {
    case Diagonal::UpRight:
      return "up-right";
    case Diagonal::UpLeft:
      return "up-left";
    case Diagonal::DownLeft:
      return "down-left";
    case Diagonal::DownRight:
      return "down-right";
  }
  return "?";
}

// Sets only the angle, length and frame count; whatever else a Swipe holds keeps its default.
bool press_swipe(Input& input, Diagonal diagonal) {
  Swipe swipe;
  swipe.angle_degrees = diagonal_angle(diagonal);
  swipe.length_pixels = kKeySwipeLengthPixels;
  swipe.move_frames = kKeySwipeMoveFrames;
  return inject_swipe(input, swipe);
}

std::optional<Diagonal> StickDiagonal::update(Vec2 stick) {
  const float length = glm::length(stick);
  // Readings between kReleased and kPushed leave the latch as it is, so a stick trembling around
  // 0.6 gives one swipe, not several.
  if (latched_) {
    if (length < kReleased) latched_ = false;
    return std::nullopt;
  }
  if (length < kPushed) return std::nullopt;
  latched_ = true;
  // A zero axis counts as right or up: (0.7, 0) gives up-right and (0, -0.7) down-right.
  if (stick.x >= 0.0f) return stick.y >= 0.0f ? Diagonal::UpRight : Diagonal::DownRight;
  return stick.y >= 0.0f ? Diagonal::UpLeft : Diagonal::DownLeft;
}

std::optional<Diagonal> PadDiagonal::press(Button button) {
  // The order must follow PadDiagonal::Button, whose value is the index; release keeps the same
  // table.
  bool* held[] = {&up_, &down_, &left_, &right_};
  bool& b = *held[static_cast<int>(button)];
  // A repeated press of a held button must not report the pair again.
  if (b) return std::nullopt;
  b = true;
  // Opposite buttons, such as up with down, match no pair and give nothing.
  if (up_ && right_) return Diagonal::UpRight;
  if (up_ && left_) return Diagonal::UpLeft;
  if (down_ && left_) return Diagonal::DownLeft;
  if (down_ && right_) return Diagonal::DownRight;
  return std::nullopt;
}

void PadDiagonal::release(Button button) {
  bool* held[] = {&up_, &down_, &left_, &right_};
  *held[static_cast<int>(button)] = false;
}

}  // namespace platform
