// Base of the drawn interface elements (images, texts): colour with opacity and whether the
// element catches pointer hits.
#pragma once

#include "platform/core/Component.h"
#include "platform/render/Colour.h"

namespace platform {

class Graphic : public Component {
 public:
  const Colour& colour() const { return colour_; }
  void set_colour(const Colour& colour) { colour_ = colour; }
  // Opacity: the colour's alpha, clamped to [0, 1].
  float alpha() const { return colour_.a; }
  void set_alpha(float alpha);

  // A hit target catches points over it: the button it belongs to gets the click, and whatever
  // lies under it gets none (a panel's background shields the buttons behind it).
  bool raycast_target() const { return raycast_target_; }
  void set_raycast_target(bool target) { raycast_target_ = target; }

 protected:
  explicit Graphic(bool raycast_target) : raycast_target_(raycast_target) {}

 private:
  Colour colour_ = kWhite;
  bool raycast_target_;
};

}  // namespace platform
