// ButtonPulse: makes a button swell and shrink gently, the mark of the current level on the level
// select. Runs on real time, since the menu that shows it may have stopped the game's time; it
// pulses while the component is enabled. With reduced motion it holds still at the middle of its
// swell.
#pragma once

#include "platform/core/Component.h"

namespace game {

class ButtonPulse : public platform::Component {
 public:
  static constexpr float kDefaultPeriod = 1.0f;     // seconds for one swell and shrink
  static constexpr float kDefaultAmplitude = 0.1f;  // the scale goes from 1 to 1 + amplitude

  float period = kDefaultPeriod;
  float amplitude = kDefaultAmplitude;

  void OnEnable() override { phase_ = 0.0f; }
  void Update() override;

 private:
  float phase_ = 0.0f;  // seconds into the current period
};

}  // namespace game
