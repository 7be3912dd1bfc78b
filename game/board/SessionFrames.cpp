// A headless session's frames and its held swipe (see SessionFrames.h).
#include "game/board/SessionFrames.h"

#include "game/state/DirectionTable.h"
#include "platform/device/Log.h"
#include "platform/input/Input.h"
#include "platform/input/SwipeInjector.h"

#include <cmath>

namespace game {

void SessionFrames::run_frames(int count) {
  for (int i = 0; i < count; ++i) step();
}

bool SessionFrames::run_until(const std::function<bool()>& done, double seconds) {
  const int limit = static_cast<int>(std::ceil(seconds * hooks_.fps));
  for (int i = 0; i < limit; ++i) {
    step();
    if (done()) return true;
  }
  return done();
}

void SessionFrames::wait(double seconds) {
  run_frames(static_cast<int>(std::lround(seconds * hooks_.fps)));
}

bool SessionFrames::run_until_settled() {
  if (hooks_.settled()) return true;
  const bool calm = run_until(hooks_.settled, hooks_.settleSeconds);
  if (!calm)
    platform::log::error("{}: the board was still moving after {} s; going on", hooks_.who, hooks_.settleSeconds);
  return calm;
}

float SessionFrames::swipe_angle(MoveDir dir) {
  return kSwipeAngle.at(dir, 0.0f);
}

void SessionFrames::held_swipe(platform::Input& touch, MoveDir dir) {
  const platform::ScreenSize screen = touch.screen_size();
  const platform::Vec2 centre(static_cast<float>(screen.width) * 0.5f, static_cast<float>(screen.height) * 0.5f);
  const float angle = swipe_angle(dir);
  touch.touch_down(platform::kInjectedFinger, centre);
  step();
  platform::Vec2 at = centre;
  for (int i = 1; i <= kSwipeMoveFrames; ++i) {
    const float share = static_cast<float>(i) / static_cast<float>(kSwipeMoveFrames);
    at = centre + platform::swipe_vector(angle, kSwipeLengthPixels * share);
    touch.touch_move(platform::kInjectedFinger, at);
    step();
  }
  run_until_settled();
  touch.touch_up(platform::kInjectedFinger, at);
  step();
}

double playable_fps(std::string_view who, double fps, double fallback) {
  if (fps > 0.0 && std::isfinite(fps)) return fps;
  platform::log::error("{}: frame rate {} is not a positive number; playing at {} fps", who, fps, fallback);
  return fallback;
}

}  // namespace game
