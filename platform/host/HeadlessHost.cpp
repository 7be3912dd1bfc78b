// Fixed-step frame runner.
#include "platform/host/HeadlessHost.h"

#include <cmath>

namespace platform {

void HeadlessHost::run_frames(int count) {
  for (int i = 0; i < count; ++i) world_.frame(step_);
}

bool HeadlessHost::run_until(const std::function<bool()>& done, int max_frames) {
  for (int i = 0; i < max_frames; ++i) {
    world_.frame(step_);
    // Tested only after a frame, so a condition that already holds still costs one.
    if (done()) return true;
  }
  return false;
}

void HeadlessHost::run_seconds(double seconds) {
  // At the default step, 0.51 seconds is 30.6 frames and runs 31.
  run_frames(static_cast<int>(std::lround(seconds / step_)));
}

}  // namespace platform
