// LoadingIcon: spins the loading symbol about its z axis, one turn a second, while it is shown.
#pragma once

#include "platform/core/Component.h"
#include "platform/tween/TweenHandle.h"

namespace game {

class LoadingIcon : public platform::Component {
 public:
  static constexpr float kDegreesPerSecond = 360.0f;
  static constexpr float kTurnSeconds = 1.0f;

  // Sets up the endless turn, paused until the object is enabled.
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  bool spinning() const { return spinning_; }

 private:
  platform::TweenHandle turn_;
  bool spinning_ = false;
};

}  // namespace game
