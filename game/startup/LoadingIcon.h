// LoadingIcon: turns the loading symbol endlessly about its z axis while its object is shown.
#pragma once

#include "platform/core/Component.h"
#include "platform/tween/TweenHandle.h"

namespace game {

class LoadingIcon : public platform::Component {
 public:
  static constexpr float kDegreesPerSecond = 360.0f;
  static constexpr float kTurnSeconds = 1.0f;  // one whole turn, repeated from the start

  // Sets up the endless turn, paused until the object is shown.
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  bool IsTurning() const;

 private:
  platform::TweenHandle turn_;
  bool made_ = false;
};

}  // namespace game
