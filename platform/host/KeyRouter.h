// KeyRouter: the one path from a key or a gamepad button to the engine's input, taken by the
// window host and by the simulator's key:NAME and pad:BUTTON alike. Keys and buttons come by name
// (see platform/controls/InputNames.h).
// - While a menu holds the navigation (Input::wants_navigation), its keys are fixed: the arrows
//   step the focus, Tab and Shift+Tab go to the next and the previous button, Enter and Space
//   press the focused one, Escape goes back; on a gamepad the d-pad and the stick step, A presses,
//   B and Start go back. Other keys still ask for their actions.
// - Otherwise the player's controls (the Controls service, or the defaults) say what each key and
//   button asks for: a move becomes a swipe along its diagonal, undo, redo, restart, hint, next and
//   the level select become shortcuts (Shift+Backspace, while Backspace undoes, redoes), back the
//   back key; Enter and Space, and A, press a focused button when no action has them. The d-pad's
//   pairs of buttons and the stick move along their diagonal.
// - While a scene reads the keys itself (Input::wants_keys: the level editor), the window host
//   gives it the keys; the gamepad's buttons and stick come to it as those keys (the d-pad and the
//   stick the arrows, A Enter, X, Y, L3, the shoulders, the triggers and Start the editor's letter
//   keys for take away, turn, raise, the palette, undo, redo and play, R3 Tab, which takes the keys
//   to the editor's buttons); B and Back stay the back key.
// - While something captures keys (Input::wants_capture: the controls panel waiting for a new
//   binding), every key and button pressed goes to it by name, and does nothing else.
// - Every key held is told to the keyboard service (the pointer keys are read from there).
// - Full screen is the host's own: key_down and button_down hand it back.
#pragma once

#include "platform/core/Math.h"
#include "platform/host/KeySwipes.h"

#include <cstdint>
#include <string_view>

namespace platform {

class Controls;
class Input;
class Keyboard;
class World;
enum class Action : std::uint8_t;

class KeyRouter {
 public:
  enum class HostAction { None, ToggleFullScreen };

  // The controls and the keyboard are the world's services when it has them.
  explicit KeyRouter(World& world);

  // A key went down (not a repeat of one held) or up, by its name.
  HostAction key_down(std::string_view key);
  void key_up(std::string_view key);
  // A gamepad button went down or up, by its name.
  HostAction button_down(std::string_view button);
  void button_up(std::string_view button);
  // The left stick's position, each axis -1..1 with y up.
  void stick(Vec2 position);
  // The window lost focus: nothing is held any more.
  void release_all();

 private:
  Input& input() const;
  const Controls& controls() const;
  HostAction act(Action action);
  bool navigate_key(std::string_view key);
  bool navigate_button(std::string_view button);

  World& world_;
  StickDiagonal stick_;
  PadDiagonal dpad_;
  bool shift_ = false;
  bool stick_latched_ = false;  // the stick stepped the focus and has not come back yet
};

}  // namespace platform
