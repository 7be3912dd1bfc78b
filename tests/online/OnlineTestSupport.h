// Helpers of the online tests: a scratch folder, and running frames until background answers land.
#pragma once

#include "platform/core/World.h"
#include "tests/support/ScratchFolder.h"

#include <chrono>
#include <functional>
#include <thread>

namespace platform::test {

using zr_test::ScratchFolder;

// Runs frames of 1/60 s until `done` holds, for at most `limit` of wall time (a network answer
// takes real time to come); whether it came.
inline bool run_frames_until(World& world, const std::function<bool()>& done,
                             std::chrono::milliseconds limit = std::chrono::milliseconds(5000)) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    world.frame(1.0 / 60.0);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace platform::test
