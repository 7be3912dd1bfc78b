// Trigger-driven state machine of the animation controller model.
#include "platform/animation/Animator.h"

#include "platform/core/World.h"

#include <algorithm>

namespace platform {

// Holds the name of one current state and moves it along the stored transitions as triggers fire.
// The first state added becomes the current one, until set_initial_state() or a trigger replaces
// it. Update() adds scaled game time to the state's clock, which returns to zero on each change.
void Animator::add_state(std::string name) {
  if (std::find(states_.begin(), states_.end(), name) == states_.end()) states_.push_back(std::move(name));
  if (state_.empty()) state_ = states_.front();
}

void Animator::add_transition(std::string from, std::string trigger, std::string to) {
  // Registers just the target, by copy, since `to` is moved below; `from` may be empty and is not
  // made a state.
  add_state(to);
  transitions_.push_back({std::move(from), std::move(trigger), std::move(to)});
}

void Animator::set_initial_state(std::string name) {
  add_state(name);
  state_ = std::move(name);
  state_time_ = 0.0f;
}

void Animator::set_trigger(std::string_view trigger) {
  // History is bounded: it is for tests and debugging, and must not grow over a long session.
  if (fired_.size() >= kHistoryLimit) fired_.erase(fired_.begin());
  fired_.emplace_back(trigger);
  // A transition from the current state beats one from any state, wherever each stands in the
  // list; among equals the first added wins.
  const Transition* chosen = nullptr;
  for (const Transition& t : transitions_) {
    if (t.trigger != trigger) continue;
    if (t.from == state_) {
      chosen = &t;
      break;
    }
    if (t.from.empty() && !chosen) chosen = &t;
  }
  if (chosen) {
    state_ = chosen->to;
    // Also restarts the clock when the transition leads back to the same state.
    state_time_ = 0.0f;
  }
}

void Animator::set_float(std::string_view name, float value) {
  floats_[std::string(name)] = value;
}

float Animator::get_float(std::string_view name) const {
  auto it = floats_.find(std::string(name));
  return it == floats_.end() ? 0.0f : it->second;
}

void Animator::Update() {
  state_time_ += clock().delta() * speed_;
}

}  // namespace platform
