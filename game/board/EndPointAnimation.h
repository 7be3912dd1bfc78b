// EndPointAnimation: the meeting tile's bounce. One second after the characters have met, the
// tile stretches to three times its height at once and bounces back over half a second.
#pragma once

#include "platform/core/Component.h"

namespace game {

class EndPointAnimation : public platform::Component {
 public:
  static constexpr double kDelaySeconds = 1.0;
  static constexpr float kStretch = 3.0f;
  static constexpr float kBounceSeconds = 0.5f;

  bool flag = false;  // the animation has been scheduled

  void Awake() override;
  void Update() override;
  void PlayEndPointAnimation();
};

}  // namespace game
