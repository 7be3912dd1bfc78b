// StarManager: the collectable star. It turns about the vertical axis until a character comes
// within reach, then plays "Star", counts one star for the level and goes away.
#pragma once

#include "platform/core/Component.h"

namespace game {

class StarManager : public platform::Component {
 public:
  static constexpr float kPickUpDistance = 0.51f;
  static constexpr float kTurnDegreesPerSecond = 100.0f;

  void Update() override;

 private:
  bool taken_ = false;  // destruction waits for the end of the frame; count the star once
};

}  // namespace game
