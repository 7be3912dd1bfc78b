// The headless host: runs frames of a fixed step as fast as the CPU allows (tests, tools, simulator).
#pragma once

#include "platform/core/World.h"

#include <functional>

namespace platform {

class HeadlessHost {
 public:
  static constexpr double kDefaultStep = 1.0 / 60.0;

  explicit HeadlessHost(World& world, double step = kDefaultStep) : world_(world), step_(step) {}

  void run_frames(int count);
  // Runs frames until `done` holds after a frame, at most `max_frames`; returns whether it held.
  bool run_until(const std::function<bool()>& done, int max_frames);
  // Runs frames for `seconds` of real time (rounded to whole frames).
  void run_seconds(double seconds);

  double step() const { return step_; }
  World& world() { return world_; }

 private:
  World& world_;
  double step_;
};

}  // namespace platform
