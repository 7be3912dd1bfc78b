// Chainable tween options; each one reaches the tween through its system, and only while it runs.
#include "platform/tween/TweenHandle.h"

#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/tween/TweenSystem.h"

#include <cmath>

namespace platform {

// Each setter looks its tween up through the system on every call and writes straight into the
// slot. A handle without a system, or one whose tween is no longer live, finds nothing and is
// returned unchanged, so a chain needs no checks. Options are read as the tween advances, which is
// why some act differently once it has begun.
TweenHandle TweenHandle::ease(Ease curve) const {
  if (auto* t = system_ ? system_->find(*this) : nullptr) t->ease = curve;
  return *this;
}

TweenHandle TweenHandle::delay(double seconds) const {
  auto* t = system_ ? system_->find(*this) : nullptr;
  if (!t) return *this;
  if (!std::isfinite(seconds) || seconds < 0.0) {
    const GameObject* o = t->target.get();
    log::error("tween of object \"{}\": delay {} is not a number of seconds >= 0; no delay kept",
               o ? o->name() : std::string("?"), seconds);
    seconds = 0.0;
  }
  t->delay = seconds;
  // Once begun, the new delay only counts from the next cycle, when advance() reloads delay_left;
  // changing it here would halt a leg halfway.
  if (!t->begun) t->delay_left = seconds;
  return *this;
}

TweenHandle TweenHandle::loops(int count, LoopType type) const {
  if (auto* t = system_ ? system_->find(*this) : nullptr) {
    t->cycles = count < 0 ? -1 : std::max(count, 1);
    t->loop_type = type;
  }
  return *this;
}

TweenHandle TweenHandle::real_time(bool on) const {
  if (auto* t = system_ ? system_->find(*this) : nullptr) t->real_time = on;
  return *this;
}

TweenHandle TweenHandle::speed_based(bool on) const {
  auto* t = system_ ? system_->find(*this) : nullptr;
  if (!t) return *this;
  // begin() has already turned the duration field into seconds by now, so the flag could no longer
  // convert it.
  if (t->begun) {
    const GameObject* o = t->target.get();
    log::warning("tween of object \"{}\": speed_based set after the tween began; it keeps its duration",
                 o ? o->name() : std::string("?"));
    return *this;
  }
  t->speed_based = on;
  return *this;
}

TweenHandle TweenHandle::on_complete(std::function<void()> done) const {
  if (auto* t = system_ ? system_->find(*this) : nullptr) t->done = std::move(done);
  return *this;
}

TweenHandle TweenHandle::on_complete_send(std::string_view name) const {
  if (auto* t = system_ ? system_->find(*this) : nullptr) t->message.assign(name);
  return *this;
}

TweenHandle TweenHandle::paused(bool on) const {
  if (auto* t = system_ ? system_->find(*this) : nullptr) t->paused = on;
  return *this;
}

}  // namespace platform
