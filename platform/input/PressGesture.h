// Press recognizer: reports the first finger of a touch going down.
#pragma once

#include "platform/core/Event.h"
#include "platform/input/GestureRecognizer.h"

namespace platform {

// `pressed` is raised when a finger goes down while no other finger it follows is held;
// further fingers of the same touch raise nothing. screen_position() is where it went down.
class PressGesture : public GestureRecognizer {
 public:
  Event<> pressed;

 protected:
  void on_down(const Finger& finger) override;
};

}  // namespace platform
