// Buttons.
#include "platform/ui/Button.h"

#include "platform/core/World.h"
#include "platform/ui/Ui.h"

namespace platform {

void Button::add_listener(Action action) {
  if (action) actions_.push_back(std::move(action));
}

void Button::remove_all_listeners() {
  actions_.clear();
}

bool Button::click() {
  if (!is_interactable()) return false;
  if (const Ui* ui = world().find_service<Ui>()) ui->play_click_sound(*this);
  // A copy: an action may rewire this very button, or destroy it.
  const std::vector<Action> actions = actions_;
  for (const Action& action : actions) action();
  return true;
}

}  // namespace platform
