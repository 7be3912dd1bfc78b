// HintManager: a hint pick-up on the board. It turns slowly; when either character comes within
// reach it adds one hint to the stock, sounds and goes away.
#pragma once

#include "platform/core/Component.h"

namespace game {

class HintManager : public platform::Component {
 public:
  static constexpr float kReach = 0.51f;              // from either character's position
  static constexpr float kDegreesPerSecond = 100.0f;  // of game time, about the vertical axis

  void Update() override;

  bool taken() const { return taken_; }

 private:
  bool taken_ = false;
};

}  // namespace game
