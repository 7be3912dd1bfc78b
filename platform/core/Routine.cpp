// Routine awaiters hand their wait to the world's scheduler.
#include "platform/core/Routine.h"

#include "platform/core/World.h"
#include "platform/device/Log.h"

#include <exception>

namespace platform {

// Connects coroutine awaits to the world: each awaiter passes its routine's id to a World wait
// method, which queues the wait for the scheduler. Exceptions that escape a routine are logged and
// go no further.
void Routine::promise_type::unhandled_exception() {
  try {
    std::rethrow_exception(std::current_exception());
  } catch (const std::exception& e) {
    log::error("a routine stopped on an exception: {}", e.what());
  } catch (...) {
    log::error("a routine stopped on an unknown exception");
  }
}

void Routine::promise_type::TimedAwaiter::await_suspend(Handle) const {
  promise->world->wait_routine(promise->id, seconds, real);
}

void Routine::promise_type::FrameAwaiter::await_suspend(Handle) const {
  promise->world->wait_routine_frame(promise->id);
}

// The awaiter lives in the suspended coroutine, so the predicate's address holds until resumption.
void Routine::promise_type::UntilAwaiter::await_suspend(Handle) {
  promise->world->wait_routine_until(promise->id, &predicate);
}

}  // namespace platform
