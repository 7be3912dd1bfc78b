// Animation controller model: named states joined by trigger transitions, float parameters and a
// playback speed. The renderer reads the current state; tests read the triggers fired.
#pragma once

#include "platform/core/Component.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

class Animator : public Component {
 public:
  // A transition taken when `trigger` fires in state `from` ("" = from any state).
  Animator() { fired_.reserve(kHistoryLimit); }

  void add_state(std::string name);
  void add_transition(std::string from, std::string trigger, std::string to);
  void set_initial_state(std::string name);

  // Fires a trigger: follows the first matching transition of the current state, or one from any
  // state. A trigger that matches no transition is still recorded (a template may lack a clip).
  void set_trigger(std::string_view trigger);
  void set_float(std::string_view name, float value);
  float get_float(std::string_view name) const;
  void set_speed(float speed) { speed_ = speed; }
  float speed() const { return speed_; }

  const std::string& state() const { return state_; }
  // Seconds of game time spent in the current state, scaled by the playback speed.
  float state_time() const { return state_time_; }
  const std::vector<std::string>& fired_triggers() const { return fired_; }
  void clear_history() { fired_.clear(); }

  void Update() override;

 private:
  struct Transition {
    std::string from;
    std::string trigger;
    std::string to;
  };
  static constexpr std::size_t kHistoryLimit = 256;

  std::vector<std::string> states_;
  std::vector<Transition> transitions_;
  std::unordered_map<std::string, float> floats_;
  std::vector<std::string> fired_;
  std::string state_;
  float state_time_ = 0.0f;
  float speed_ = 1.0f;
};

}  // namespace platform
