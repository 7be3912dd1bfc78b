// Base of the gesture recognizers: follows the fingers that went down while it was active and
// hands their downs, moves and lifts to the concrete recognizer.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/input/Subscription.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace platform {

class Input;

// Every active, enabled recognizer receives every touch (there is no hit testing). A finger that
// went down while the recognizer was inactive or disabled stays unknown to it until it lifts, and
// so does one that went down where `accepts_down` (when set) refuses it: a scene lets the
// interface keep the touches that begin on it.
class GestureRecognizer : public Component {
 public:
  std::function<bool(Vec2 screen_position)> accepts_down;

  struct Finger {
    int id = 0;
    Vec2 down_position{0.0f};
    Vec2 reported_position{0.0f};  // where the last reported update left it
    Vec2 position{0.0f};
  };

  const std::vector<Finger>& fingers() const { return fingers_; }
  // The mean position of the followed fingers (the last lifted one's position once all are up).
  Vec2 screen_position() const { return screen_position_; }

  // Subscriptions to this recognizer's events; they expire with the recognizer.
  template <class... A>
  Subscription listen(Event<A...>& event, typename Event<A...>::Handler handler) {
    return guard_.listen(event, std::move(handler));
  }

  void OnEnable() final;
  void OnDisable() final;

 protected:
  // A finger went down; it is already in fingers().
  virtual void on_down(const Finger&) {}
  // The fingers moved and the moves of this update are over (a finger goes down or up next, a key
  // or focus event comes, or the frame's events ended).
  virtual void on_flush() {}
  // A finger lifted; it is no longer in fingers().
  virtual void on_up(const Finger&) {}
  // The recognizer stopped receiving (disabled or deactivated): forget any gesture in progress.
  virtual void on_reset() {}

  // Marks every finger's current position as reported.
  void mark_reported();
  // Raises `event`; returns false when a handler disabled (or re-enabled) the recognizer, in
  // which case its gesture was forgotten and the caller raises nothing more.
  template <class... A>
  bool raise(Event<A...>& event, A... args) {
    const std::uint32_t session = session_;
    event.raise(args...);
    return receiving_ && session == session_;
  }

 private:
  friend class Input;
  void touch_down(int finger, Vec2 position);
  void touch_move(int finger, Vec2 position);
  void flush();
  void touch_up(int finger, Vec2 position);
  void detach() { input_ = nullptr; }
  Finger* find(int finger);
  void update_screen_position();

  Input* input_ = nullptr;
  bool receiving_ = false;
  std::uint32_t session_ = 0;  // grows each time the recognizer starts or stops receiving
  bool moved_ = false;
  static constexpr std::size_t kReservedFingers = 10;  // a hand's worth of fingers
  std::vector<Finger> fingers_;
  Vec2 screen_position_{0.0f};
  SubscriptionGuard guard_;
};

}  // namespace platform
