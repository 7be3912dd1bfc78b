// Base of the interface controls a pointer can press: buttons, toggles, sliders.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

class Image;

class Selectable : public Component {
 public:
  // The control's own switch; a control that is not interactable ignores presses.
  bool interactable() const { return interactable_; }
  void set_interactable(bool interactable) { interactable_ = interactable; }

  // Takes presses now: interactable, enabled, on an active object, and no enclosing group
  // switched off (CanvasGroup::interactable).
  bool is_interactable() const;

  // A press at `where` inside the control's rectangle (0..1 on each axis, from the bottom-left).
  // Returns whether the control took it.
  virtual bool press(Vec2 where) = 0;

  // The picture on the control's object, if any; swap its picture to change the control's look.
  Image* image() const;

 private:
  bool interactable_ = true;
};

}  // namespace platform
