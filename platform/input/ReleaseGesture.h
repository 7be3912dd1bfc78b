// Release recognizer: reports the last finger of a touch lifting.
#pragma once

#include "platform/core/Event.h"
#include "platform/input/GestureRecognizer.h"

namespace platform {

// `released` is raised when the last followed finger lifts (or the touch is ended by a loss of
// focus). screen_position() is where that finger lifted.
class ReleaseGesture : public GestureRecognizer {
 public:
  Event<> released;

 protected:
  void on_up(const Finger& finger) override;
};

}  // namespace platform
