// Injected swipes, taps and twists, turned into one batch of input events per frame.
#include "platform/input/SwipeInjector.h"

#include "platform/device/Log.h"

#include <cmath>
#include <utility>
#include <vector>

namespace platform {

namespace {

using Frames = std::vector<std::vector<InputEvent>>;

// Half of the whole screen size, kept in floats so an odd width gives a half pixel: 1125 wide
// gives x 562.5.
Vec2 screen_centre(const Input& input) {
  const ScreenSize s = input.screen_size();
  return Vec2{static_cast<float>(s.width) * 0.5f, static_cast<float>(s.height) * 0.5f};
}

bool finite(Vec2 p) {
  return std::isfinite(p.x) && std::isfinite(p.y);
}

// The lower limit of 1 matters to the callers: they divide by the frame count, so this check has
// to come before their loops. The upper limit bounds how many batches one call can build.
bool valid_frames(int frames, int max, const char* what) {
  if (frames >= 1 && frames <= max) return true;
  log::error("input: injected {} of {} move frames refused (1 to {}); nothing queued", what, frames, max);
  return false;
}

}  // namespace

// Angle 0 gives {length, 0} and 90 gives about {0, length}, so a positive y offset is the
// counter-clockwise direction.
Vec2 swipe_vector(float angle_degrees, float length) {
  const float a = glm::radians(angle_degrees);
  return Vec2{std::cos(a), std::sin(a)} * length;
}

bool inject_swipe(Input& input, const Swipe& swipe) {
  const Vec2 start = swipe.start.value_or(screen_centre(input));
  // The finite tests are needed beside the sign test because a NaN length compares false with 0
  // and would slip through. A length of exactly 0 is accepted; every move then stays at the start.
  if (!std::isfinite(swipe.angle_degrees) || !std::isfinite(swipe.length_pixels) || swipe.length_pixels < 0.0f ||
      !finite(start)) {
    log::error("input: injected swipe (angle {}, length {}) refused: not a finite, non-negative swipe; nothing queued",
               swipe.angle_degrees, swipe.length_pixels);
    return false;
  }
  if (!valid_frames(swipe.move_frames, Swipe::kMaxMoveFrames, "swipe")) return false;
  const Vec2 offset = swipe_vector(swipe.angle_degrees, swipe.length_pixels);
  Frames frames;
  frames.push_back({InputEvent::down(swipe.finger, start)});
  // Counting from 1 skips a move at the start, where the finger already went down, and makes t
  // exactly 1 on the last move. With 4 moves and 200 pixels at angle 0 the moves land 50, 100, 150
  // and 200 pixels to the right.
  for (int i = 1; i <= swipe.move_frames; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(swipe.move_frames);
    frames.push_back({InputEvent::move(swipe.finger, start + offset * t)});
  }
  // The lift repeats the position of the last move, so it adds no movement of its own. With 4
  // moves this makes 6 batches, the number frames_of gives.
  frames.push_back({InputEvent::up(swipe.finger, start + offset)});
  return input.play(std::move(frames));
}

bool inject_twist(Input& input, const Twist& twist) {
  const Vec2 centre = twist.centre.value_or(screen_centre(input));
  // A zero radius would put both fingers on the centre, leaving no direction between them to turn.
  // Equal finger numbers would make the two touches one.
  if (!std::isfinite(twist.degrees) || !std::isfinite(twist.radius_pixels) || twist.radius_pixels <= 0.0f ||
      !finite(centre) || twist.first_finger == twist.second_finger) {
    log::error(
        "input: injected twist ({} degrees, radius {}) refused: needs a finite turn, a positive radius and two "
        "fingers; nothing queued",
        twist.degrees, twist.radius_pixels);
    return false;
  }
  if (!valid_frames(twist.move_frames, Swipe::kMaxMoveFrames, "twist")) return false;
  // The first finger starts to the left of the centre, the second to the right.
  auto at = [&](float turned) { return swipe_vector(180.0f + turned, twist.radius_pixels); };
  Frames frames;
  // Both fingers share one batch. The second uses the same offset with the opposite sign, so the
  // midpoint stays on the centre throughout and the gesture is a turn without a drag.
  frames.push_back({InputEvent::down(twist.first_finger, centre + at(0.0f)),
                    InputEvent::down(twist.second_finger, centre - at(0.0f))});
  for (int i = 1; i <= twist.move_frames; ++i) {
    // Each angle is worked out from the whole turn, not added to the previous one, so rounding
    // does not build up. 90 degrees over 4 moves gives 22.5, 45, 67.5 and 90.
    const float turned = twist.degrees * static_cast<float>(i) / static_cast<float>(twist.move_frames);
    frames.push_back({InputEvent::move(twist.first_finger, centre + at(turned)),
                      InputEvent::move(twist.second_finger, centre - at(turned))});
  }
  frames.push_back({InputEvent::up(twist.first_finger, centre + at(twist.degrees)),
                    InputEvent::up(twist.second_finger, centre - at(twist.degrees))});
  return input.play(std::move(frames));
}

bool inject_tap(Input& input, std::optional<Vec2> position, int finger) {
  const Vec2 at = position.value_or(screen_centre(input));
  if (!finite(at)) {
    log::error("input: injected tap at a position that is not a number refused; nothing queued");
    return false;
  }
  // Down and up are separate batches with no move between them.
  return input.play({{InputEvent::down(finger, at)}, {InputEvent::up(finger, at)}});
}

}  // namespace platform
