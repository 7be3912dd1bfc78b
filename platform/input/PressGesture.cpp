// Press recognizer.
#include "platform/input/PressGesture.h"

namespace platform {

void PressGesture::on_down(const Finger&) {
  if (fingers().size() == 1) raise(pressed);
}

}  // namespace platform
