// The frames a headless session runs: one at a time, for a while, until a condition holds or the
// board has settled, and a swipe played through the touch path and held until the board settles.
// The play session and the level-scene session both drive their frames through it.
#pragma once

#include "game/state/Enums.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace platform {
class Input;
}  // namespace platform

namespace game {

// What every headless session is set up with: the seed of its one random source, its frame rate
// and the longest wait for the board to settle after a token, or for the start.
struct SessionPace {
  static constexpr std::uint32_t kDefaultSeed = 5489u;
  static constexpr double kDefaultFps = 60.0;
  static constexpr double kDefaultSettleSeconds = 60.0;

  std::uint32_t seed = kDefaultSeed;
  double fps = kDefaultFps;
  double settleSeconds = kDefaultSettleSeconds;
};

// What a session tells its frames: its name for error lines, its pace and how to run and judge them.
struct SessionFrameHooks {
  std::string who;                                            // "play session": the start of each error line
  double fps = SessionPace::kDefaultFps;                      // frames per second of game time
  double settleSeconds = SessionPace::kDefaultSettleSeconds;  // the longest wait for the board to settle
  std::function<void()> step;                                 // runs one frame
  std::function<bool()> settled;                              // whether the board has come to rest
};

class SessionFrames {
 public:
  static constexpr float kSwipeLengthPixels = 200.0f;
  static constexpr int kSwipeMoveFrames = 4;

  explicit SessionFrames(SessionFrameHooks hooks) : hooks_(std::move(hooks)) {}

  void step() { hooks_.step(); }
  void run_frames(int count);
  // Runs frames until `done` holds after a frame, for at most `seconds`; returns whether it held.
  bool run_until(const std::function<bool()>& done, double seconds);
  // Runs frames for `seconds`.
  void wait(double seconds);
  // Runs frames until the board has settled; false (with an error line) when the settle time runs out.
  bool run_until_settled();
  // A diagonal drag from the screen's centre at the direction's screen angle, over a few frames, the
  // finger held until the board has settled, then lifted.
  void held_swipe(platform::Input& touch, MoveDir dir);

  // The screen angle of the swipe for a direction, degrees counter-clockwise from screen +x
  // (Up 45, Left 135, Down 225, Right 315); 0 for None.
  static float swipe_angle(MoveDir dir);

 private:
  SessionFrameHooks hooks_;
};

// `fps` when it is a positive number; otherwise an error line naming `who`, and `fallback`.
double playable_fps(std::string_view who, double fps, double fallback);

}  // namespace game
