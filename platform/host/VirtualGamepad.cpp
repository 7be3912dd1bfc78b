// SDL's virtual joystick as a game controller (see VirtualGamepad.h).
#include "platform/host/VirtualGamepad.h"

#include <SDL.h>

#include <string>

namespace platform {

VirtualGamepad::VirtualGamepad() {
  index_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                     SDL_CONTROLLER_BUTTON_MAX, 0);
  // A negative index means the attach failed, so there is no device to open.
  if (index_ >= 0) joystick_ = SDL_JoystickOpen(index_);
}

VirtualGamepad::~VirtualGamepad() {
  // Attaching can succeed where opening fails, so each step is undone on its own, handle before
  // device.
  if (joystick_) SDL_JoystickClose(joystick_);
  if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
}

const char* VirtualGamepad::error() const {
  return SDL_GetError();
}

bool VirtualGamepad::set(std::string_view button, bool down) {
  if (!joystick_) return false;
  // The copy adds the terminating null that SDL's lookup needs and a string_view need not have.
  const SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(std::string(button).c_str());
  if (b == SDL_CONTROLLER_BUTTON_INVALID) return false;
  // The enum value doubles as the joystick's button index, in range because the constructor asked
  // for SDL_CONTROLLER_BUTTON_MAX buttons; SDL applies the new state at its next joystick update.
  return SDL_JoystickSetVirtualButton(joystick_, b, down ? SDL_PRESSED : SDL_RELEASED) == 0;
}

}  // namespace platform
