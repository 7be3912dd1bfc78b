// OrientationLayout: an interface element laid out one way on landscape screens and another on
// portrait ones (taller than wide): where it stands, its size, where it goes when it slides away,
// and its text size. The element takes the arrangement of the screen's shape when it is set up and
// again whenever the screen turns (while it is active: an element shown later is laid out when it
// shows).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <optional>

namespace platform {

struct Arrangement {
  Vec2 position{0.0f};             // the anchored position at home
  Vec2 size{0.0f};                 // the size delta
  std::optional<Vec2> out;         // the anchored position slid away, for elements that slide
  std::optional<float> text_size;  // the font size of the element's own text
};

// Whether a screen of this size is laid out in portrait.
bool is_portrait(Vec2 screen_size);

class OrientationLayout : public Component {
 public:
  Arrangement landscape;
  Arrangement portrait;

  // Both arrangements at once, from the element's present rectangle (and text size): the one to
  // change for the other shape.
  void capture();

  const Arrangement& current() const;
  bool portrait_now() const;

  // Lays the element out for the screen as it is. An element resting at a home (of either
  // arrangement) moves to the new home, one slid away to the new place away; one on its way
  // between the two is left to finish (its slide reads the new places when it next moves). In a row that a
  // right-to-left language mirrors, the arrangement is mirrored too.
  void apply();
  // Applies again when the screen has turned since the last time.
  void OnEnable() override {
    if (applied_portrait_) Update();
  }
  void Update() override;

 private:
  std::optional<bool> applied_portrait_;
};

}  // namespace platform
