// FocusNavigator: keyboard and gamepad focus on a screen's buttons. While there are buttons to
// focus (its scope), it holds the input's navigation, so the menu keys reach it (KeyRouter): the
// arrows and the d-pad move the focus to the nearest button that way, Tab and Shift+Tab to the
// next and the previous in order (round the ends), and the press key presses the focused button
// where a finger would (Ui::press_where_shown). When the scope becomes another set of buttons
// (another panel on top), the focus goes to the scope's preferred button, else to its first, and
// follows the preferred one until the player moves it; a focused button that leaves the scope
// hands the focus on the same way. A ring of two outlines,
// light over dark so it shows on any colour, stands round the focused button while keys or a
// gamepad are in use; a finger or the mouse puts it away and works as ever.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <functional>
#include <vector>

namespace platform {

class Button;
class Canvas;
enum class Navigation : std::uint8_t;

class FocusNavigator : public Component {
 public:
  static constexpr float kRingGap = 8.0f;    // canvas units between the button and the ring
  static constexpr float kRingWidth = 6.0f;  // the light outline; the dark one is half as wide inside it

  // The buttons that may take the focus now, in order, of which those that take presses and have
  // nothing over them count (one sliding onto the screen does); the default is every button on the
  // screen, in drawing order.
  std::function<std::vector<Button*>()> scope;
  // The first focus of a new scope; nothing: its first button.
  std::function<Button*()> preferred;

  Button* focused() const { return focused_.get(); }
  // Whether the ring shows (keys in use and a button focused).
  bool ring_shown() const;
  // Moves the focus one step (what a navigation key asks).
  void step(Navigation step);

  void Update() override;
  void OnDisable() override;

 private:
  std::vector<Button*> buttons() const;
  void place_ring();
  void hide_ring();

  Ref<Button> focused_;
  bool chosen_ = false;  // the player has moved the focus in this scope
  std::vector<Ref<Button>> last_scope_;
  ObjRef ring_;
};

}  // namespace platform
