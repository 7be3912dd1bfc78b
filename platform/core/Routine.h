// Routines: C++20 coroutines owned by a component, resumed by the world's scheduler between frames.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include "platform/core/Coroutine.h"

namespace platform {

class World;

// Names one running routine; stale once it has ended or been stopped.
struct RoutineId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;
  bool valid() const { return generation != 0; }
  bool operator==(const RoutineId&) const = default;
};

struct WaitGameSeconds {
  double seconds;
};
struct WaitRealSeconds {
  double seconds;
};
struct WaitNextFrame {};
struct WaitUntil {
  std::function<bool()> predicate;
};

// Waits `s` seconds of game time (stands still while the time scale is 0).
inline WaitGameSeconds wait(double s) {
  return {s};
}
// Waits `s` seconds of real time (runs on while paused).
inline WaitRealSeconds wait_real(double s) {
  return {s};
}
// Resumes in the next frame.
inline WaitNextFrame next_frame() {
  return {};
}
// Resumes in the first frame (from the next one on) in which `predicate` holds.
inline WaitUntil until(std::function<bool()> predicate) {
  return {std::move(predicate)};
}

class Routine {
 public:
  struct promise_type;
  using Handle = co::coroutine_handle<promise_type>;

  struct promise_type {
    World* world = nullptr;
    RoutineId id;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    co::suspend_always initial_suspend() noexcept { return {}; }
    co::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    struct TimedAwaiter {
      promise_type* promise;
      double seconds;
      bool real;
      bool await_ready() const noexcept { return false; }
      void await_suspend(Handle) const;
      void await_resume() const noexcept {}
    };
    struct FrameAwaiter {
      promise_type* promise;
      bool await_ready() const noexcept { return false; }
      void await_suspend(Handle) const;
      void await_resume() const noexcept {}
    };
    struct UntilAwaiter {
      promise_type* promise;
      std::function<bool()> predicate;
      bool await_ready() const noexcept { return false; }
      void await_suspend(Handle);
      void await_resume() const noexcept {}
    };

    TimedAwaiter await_transform(WaitGameSeconds w) { return {this, w.seconds, false}; }
    TimedAwaiter await_transform(WaitRealSeconds w) { return {this, w.seconds, true}; }
    FrameAwaiter await_transform(WaitNextFrame) { return {this}; }
    UntilAwaiter await_transform(WaitUntil w) { return {this, std::move(w.predicate)}; }
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { reset(); }

  // Hands the coroutine over to its owner (the world's routine table).
  Handle release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

}  // namespace platform
