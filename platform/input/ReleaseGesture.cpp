// Release recognizer.
#include "platform/input/ReleaseGesture.h"

namespace platform {

void ReleaseGesture::on_up(const Finger&) {
  if (fingers().empty()) raise(released);
}

}  // namespace platform
