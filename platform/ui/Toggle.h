// An on/off switch: pressing flips it; a checkmark object is shown while it is on.
#pragma once

#include "platform/core/Ref.h"
#include "platform/ui/Selectable.h"

#include <functional>
#include <vector>

namespace platform {

class GameObject;

class Toggle : public Selectable {
 public:
  using Listener = std::function<void(bool)>;

  bool is_on() const { return on_; }
  // Sets the state; listeners hear of a change (not of setting the same state).
  void set_on(bool on);
  void set_on_without_notify(bool on);

  void add_listener(Listener listener);
  void remove_all_listeners() { listeners_.clear(); }

  // The object shown while on and hidden while off.
  void set_checkmark(GameObject* checkmark);

  bool press(Vec2) override;

 private:
  void show_checkmark() const;

  bool on_ = false;
  ObjRef checkmark_;
  std::vector<Listener> listeners_;
};

}  // namespace platform
