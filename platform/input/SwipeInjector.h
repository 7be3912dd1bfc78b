// Injected gestures for tools, tests, the simulator and the keyboard: straight swipes, taps and
// two-finger twists played through the input queue frame by frame.
#pragma once

#include "platform/core/Math.h"
#include "platform/input/Input.h"

#include <optional>

namespace platform {

// A straight swipe: down at `start`, `move_frames` evenly spaced moves one frame apart, then the
// lift at the end one frame later. The angle is counter-clockwise from the screen's +x axis.
struct Swipe {
  static constexpr int kDefaultMoveFrames = 4;
  static constexpr int kMaxMoveFrames = 600;  // ten seconds at 60 fps; twists share it
  static constexpr float kDefaultLengthPixels = 200.0f;

  float angle_degrees = 0.0f;
  float length_pixels = kDefaultLengthPixels;
  std::optional<Vec2> start;  // the screen centre when not set
  int move_frames = kDefaultMoveFrames;
  int finger = kInjectedFinger;
};

// Two fingers on opposite sides of `centre`, `radius` away, turning by `degrees` (counter-
// clockwise positive) over `move_frames` frames, then both lifting.
struct Twist {
  static constexpr int kDefaultMoveFrames = 4;
  static constexpr float kDefaultRadiusPixels = 150.0f;

  float degrees = 0.0f;
  float radius_pixels = kDefaultRadiusPixels;
  std::optional<Vec2> centre;  // the screen centre when not set
  int move_frames = kDefaultMoveFrames;
  int first_finger = kInjectedFinger;
  int second_finger = kInjectedFinger + 1;
};

// Each queues its frames after any injected input still playing, through the same queue as the
// host's touches. A bad parameter is logged and nothing is queued (returns false).
bool inject_swipe(Input& input, const Swipe& swipe);
bool inject_twist(Input& input, const Twist& twist);
// Down in the next frame, up at the same spot in the frame after.
bool inject_tap(Input& input, std::optional<Vec2> position = std::nullopt, int finger = kInjectedFinger);

// Frames a gesture takes from its down to its lift, both included.
inline int frames_of(const Swipe& swipe) {
  return swipe.move_frames + 2;
}
inline int frames_of(const Twist& twist) {
  return twist.move_frames + 2;
}

// The offset of a swipe of `length` pixels at `angle_degrees`.
Vec2 swipe_vector(float angle_degrees, float length);

}  // namespace platform
