// A button: click actions, an interactable state (a disabled button ignores clicks) and a click sound.
#pragma once

#include "platform/ui/Selectable.h"

#include <functional>
#include <string>
#include <vector>

namespace platform {

class Button : public Selectable {
 public:
  using Action = std::function<void()>;

  void add_listener(Action action);
  void remove_all_listeners();
  std::size_t listener_count() const { return actions_.size(); }

  // The sound name passed to the interface's click-sound hook (Ui::set_click_sound) on every
  // accepted click; empty for none.
  std::string click_sound;

  // Runs the click actions in the order they were added, after the click sound. Returns false,
  // doing nothing, when the button is not interactable. Actions added or removed by an action
  // take effect from the next click.
  bool click();
  bool press(Vec2) override { return click(); }

 private:
  std::vector<Action> actions_;
};

}  // namespace platform
