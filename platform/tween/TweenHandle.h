// A handle on one tween: its id plus chainable setters for the tween's options.
#pragma once

#include "platform/tween/Easing.h"

#include <cstdint>
#include <functional>
#include <string_view>

namespace platform {

class TweenSystem;

enum class LoopType {
  Restart,  // every cycle starts again from the start value
  Yoyo,     // cycles alternate forth and back; each leg counts as one cycle
};

// Names one tween for as long as it runs. Every setter returns the handle so calls chain:
//   tweens.move(tile, target, 0.25f).on_complete_send("RaycastTileDown");
// Setters on a tween that has finished, was killed, or never started are no-ops.
class TweenHandle {
 public:
  TweenHandle() = default;

  // Easing curve; kDefaultEase (ease-out exponential) unless set.
  TweenHandle ease(Ease curve) const;
  // Waits `seconds` before each cycle (so a looping tween pauses between its cycles).
  TweenHandle delay(double seconds) const;
  // Total number of cycles (1 plays once; a negative count loops forever; 0 counts as 1).
  TweenHandle loops(int count, LoopType type = LoopType::Restart) const;
  // Advances with the real frame delta, so the tween runs on while the time scale is 0.
  TweenHandle real_time(bool on = true) const;
  // The duration argument is a speed (units per second, degrees per second for rotations);
  // the duration becomes distance / speed when the tween begins.
  TweenHandle speed_based(bool on = true) const;
  // Called once when the tween ends on its own or is killed with completion.
  TweenHandle on_complete(std::function<void()> done) const;
  // Sends the operation `name` to the tweened object (World::send) when the tween completes,
  // after the on_complete function if both are set.
  TweenHandle on_complete_send(std::string_view name) const;
  TweenHandle paused(bool on = true) const;

  // True when the handle names a tween at all (it may have finished since).
  bool valid() const { return system_ != nullptr; }
  std::uint32_t index() const { return index_; }
  std::uint32_t generation() const { return generation_; }
  bool operator==(const TweenHandle&) const = default;

 private:
  friend class TweenSystem;
  TweenHandle(TweenSystem* system, std::uint32_t index, std::uint32_t generation)
      : system_(system), index_(index), generation_(generation) {}

  TweenSystem* system_ = nullptr;
  std::uint32_t index_ = 0;
  std::uint32_t generation_ = 0;
};

}  // namespace platform
