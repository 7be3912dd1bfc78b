// Toggles.
#include "platform/ui/Toggle.h"

#include "platform/core/World.h"

namespace platform {

// Holds an on/off state and keeps the checkmark object active to match it. Presses go through
// set_on, which notifies listeners only when the state changes.
void Toggle::set_on_without_notify(bool on) {
  on_ = on;
  show_checkmark();
}

void Toggle::set_on(bool on) {
  if (on == on_) return;
  set_on_without_notify(on);
  // The state is already stored and the list copied, so a listener may read the toggle or change
  // its listeners.
  const std::vector<Listener> listeners = listeners_;
  for (const Listener& listener : listeners) listener(on);
}

void Toggle::add_listener(Listener listener) {
  if (listener) listeners_.push_back(std::move(listener));
}

void Toggle::set_checkmark(GameObject* checkmark) {
  checkmark_ = checkmark ? checkmark->ref() : ObjRef{};
  show_checkmark();
}

void Toggle::show_checkmark() const {
  if (GameObject* mark = checkmark_.get()) mark->set_active(on_);
}

bool Toggle::press(Vec2) {
  if (!is_interactable()) return false;
  set_on(!on_);
  return true;
}

}  // namespace platform
