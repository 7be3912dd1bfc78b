// The engine clock: real time, game time scaled by timeScale, frame delta and count.
#pragma once

#include <cstdint>

namespace platform {

// Two instants closer than this count as equal when a wait or a tween asks "has the time come?",
// so that sums of fixed frame steps (1/60 s) end exactly on whole delays.
inline constexpr double kTimeEpsilon = 1e-6;

class Clock {
 public:
  // Advances one frame by `real_dt` real seconds.
  void advance(double real_dt);

  double real_time() const { return real_time_; }
  double game_time() const { return game_time_; }
  // Game seconds of the current frame (real delta × time scale).
  float delta() const { return static_cast<float>(game_dt_); }
  float real_delta() const { return static_cast<float>(real_dt_); }
  // Real frame time smoothed over recent frames, for frame-rate watches.
  float smoothed_real_delta() const { return static_cast<float>(smoothed_dt_); }
  std::uint64_t frame() const { return frame_; }

  float time_scale() const { return time_scale_; }
  void set_time_scale(float scale) { time_scale_ = scale < 0.0f ? 0.0f : scale; }

 private:
  double real_time_ = 0.0;
  double game_time_ = 0.0;
  double real_dt_ = 0.0;
  double game_dt_ = 0.0;
  double smoothed_dt_ = 1.0 / 60.0;
  std::uint64_t frame_ = 0;
  float time_scale_ = 1.0f;
};

}  // namespace platform
