// Group settings for an interface element and everything under it: opacity (what a fade tween of
// the object drives), and whether its buttons take clicks and its elements catch hits.
#pragma once

#include "platform/core/Component.h"
#include "platform/tween/FadeTarget.h"

namespace platform {

class CanvasGroup : public Component, public FadeTarget {
 public:
  // Opacity multiplied into every element of the group, in [0, 1] (clamped).
  float alpha() const { return alpha_; }
  void set_alpha(float alpha);

  float fade_value() const override { return alpha_; }
  void set_fade_value(float value) override { set_alpha(value); }

  bool interactable = true;     // false: no button of the group takes clicks
  bool blocks_raycasts = true;  // false: the group's elements catch no hits; points pass through

 private:
  float alpha_ = 1.0f;
};

}  // namespace platform
