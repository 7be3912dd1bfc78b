// A handle on one handler of an Event: it unsubscribes when reset or destroyed, and is safe to
// keep after the event's owner is gone.
#pragma once

#include "platform/core/Event.h"

#include <cstdint>
#include <memory>
#include <utility>

namespace platform {

// Listeners keep one of these per handler (a member of the listening component) and reset it in
// OnDisable. The owner of the event hands out a guard that expires with the owner, so a
// subscription outliving a destroyed recognizer (its object went first) does nothing.
class Subscription {
 public:
  Subscription() = default;
  template <class... A>
  Subscription(std::weak_ptr<const void> guard, Event<A...>& event, typename Event<A...>::Token token)
      : guard_(std::move(guard)), event_(&event), token_(token), release_(&release_from<A...>) {}

  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  Subscription(Subscription&& other) noexcept { take(other); }
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      reset();
      take(other);
    }
    return *this;
  }
  ~Subscription() { reset(); }

  // Unsubscribes now; safe inside the handler itself, and safe to call twice.
  void reset() {
    if (release_ && !guard_.expired()) release_(event_, token_);
    release_ = nullptr;
    event_ = nullptr;
    guard_.reset();
  }
  // Subscribed, and the event's owner still lives.
  bool active() const { return release_ != nullptr && !guard_.expired(); }

 private:
  using Release = void (*)(void*, std::uint32_t);
  template <class... A>
  static void release_from(void* event, std::uint32_t token) {
    static_cast<Event<A...>*>(event)->unsubscribe(token);
  }
  void take(Subscription& other) noexcept {
    guard_ = std::move(other.guard_);
    event_ = std::exchange(other.event_, nullptr);
    token_ = other.token_;
    release_ = std::exchange(other.release_, nullptr);
  }

  std::weak_ptr<const void> guard_;
  void* event_ = nullptr;
  std::uint32_t token_ = 0;
  Release release_ = nullptr;
};

// Gives out subscriptions to the events of the object that holds it; they expire with it.
class SubscriptionGuard {
 public:
  SubscriptionGuard() = default;
  SubscriptionGuard(const SubscriptionGuard&) = delete;
  SubscriptionGuard& operator=(const SubscriptionGuard&) = delete;

  template <class... A>
  Subscription listen(Event<A...>& event, typename Event<A...>::Handler handler) {
    return Subscription(std::weak_ptr<const void>(alive_), event, event.subscribe(std::move(handler)));
  }

 private:
  std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};

}  // namespace platform
