// TextZoom: an interface element that grows with the interface text size (Ui::text_scale), so that
// bigger text keeps the room it was laid out with: the element is laid out as if its parent were
// smaller by the zoom and then scaled up by it (UiLayout's place_child), texts, pictures, buttons
// and the spaces between them alike. Nothing is clipped and nothing runs into its neighbour: each
// element zooms only as far as it fits.
// - A panel, a banner or a bubble zooms itself: as far as its size fits the screen, `margin` kept
//   free on each side (an axis stretched across its parent always spans it).
// - A bar zooms its contents (`contents`): each element in it grows about its own anchor, the bar
//   keeping its size, as far as every one of them stays inside the bar and none comes to overlap
//   another it was clear of.
// The zoom is fitted again whenever the text size, the screen or the element's own scale changes.
#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Rect.h"

namespace platform {

class TextZoom : public Component {
 public:
  static constexpr float kDefaultMargin = 16.0f;

  bool contents = false;
  float margin = kDefaultMargin;  // canvas units

  // The zoom the element is laid out with now (1: the size it was built at).
  float zoom() const { return zoom_; }
  // Fits the zoom at once, for the screen and text size as they are (Update does it on a change).
  void fit();

  void Start() override { fit(); }
  void Update() override;

 private:
  float fitted_self() const;
  float fitted_contents() const;

  float zoom_ = 1.0f;
  float fitted_for_scale_ = 0.0f;
  Vec2 fitted_for_screen_{0.0f};
  float fitted_for_own_scale_ = 0.0f;
};

// The zoom `element` is laid out with inside its parent: its own, times its parent's when the
// parent zooms its contents. 1 for an element with neither.
float zoom_of(const GameObject& element);

}  // namespace platform
