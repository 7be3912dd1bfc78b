// Frame clock.
#include "platform/core/Clock.h"

namespace platform {

// Moves real and game time on by one frame; a negative real step counts as zero, so neither runs
// backwards.
void Clock::advance(double real_dt) {
  constexpr double kSmoothing = 0.1;
  real_dt_ = real_dt < 0.0 ? 0.0 : real_dt;
  game_dt_ = real_dt_ * time_scale_;
  real_time_ += real_dt_;
  game_time_ += game_dt_;
  smoothed_dt_ += (real_dt_ - smoothed_dt_) * kSmoothing;
  ++frame_;
}

}  // namespace platform
