// The hint hand's manager on the object tagged "Hand". For now it only hides the hand when asked
// to move it: the hint replay that places it comes with the hints.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class HandNewManager : public platform::Component {
 public:
  static constexpr float kDefaultDelay = 3.0f;

  platform::ObjRef hand;        // the hand's own object, shown and hidden by this manager
  float delay = kDefaultDelay;  // seconds of hint mode before the hand may show

  // Points the hand at the next solution step. NOTE: until the hint replay exists this hides the
  // hand and does nothing more.
  void MoveHand();
};

}  // namespace game
