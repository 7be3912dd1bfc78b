// VirtualGamepad: a gamepad that exists only in SDL (its virtual joystick), for window tests: it
// is attached as a game controller, so the window host sees it come as it sees a real one, and its
// buttons are pressed and let go by their names ("a", "start", "dpleft").
#pragma once

#include <string_view>

struct _SDL_Joystick;

namespace platform {

class VirtualGamepad {
 public:
  // Attaches the gamepad; attached() says whether SDL could, error() why not.
  VirtualGamepad();
  ~VirtualGamepad();
  VirtualGamepad(const VirtualGamepad&) = delete;
  VirtualGamepad& operator=(const VirtualGamepad&) = delete;

  bool attached() const { return joystick_ != nullptr; }
  const char* error() const;
  // False for a button name the game does not know, or with no gamepad attached.
  bool set(std::string_view button, bool down);

 private:
  int index_ = -1;
  _SDL_Joystick* joystick_ = nullptr;
};

}  // namespace platform
