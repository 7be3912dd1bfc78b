// The interface service: lays out every canvas for the screen, lists what to draw in order, finds
// the control under a screen point and clicks buttons (by point, or by name for tests and the
// simulator). It also holds the slide animations' global switches and the click-sound hook.
#pragma once

#include "platform/core/Math.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UiLayout.h"

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace platform {

class World;
class GameObject;
class RenderSettings;
class Canvas;
class ScreenCover;
class Graphic;
class Selectable;
class Button;

// Screen points are pixels with the origin at the bottom-left corner of the screen and y up, as
// canvases are; a window host whose pointer counts from the top converts with y' = height − y.
struct UiElement {
  GameObject* object = nullptr;
  const Canvas* canvas = nullptr;
  Graphic* graphic = nullptr;        // the picture or text drawn, if any
  Selectable* selectable = nullptr;  // the control on this object, if any
  Rect rect;                         // on the screen, in pixels
  float alpha = 1.0f;                // the graphic's opacity times that of its groups
  bool catches_hits = false;         // counts in hit tests
  float zoom = 1.0f;                 // of the interface text size (TextZoom): texts are drawn this much larger
};

// The slide animations' global switches.
struct SlideSettings {
  static constexpr float kDefaultSpeed = 1.0f;
  // With reduced motion, what would slide fades in place instead, in this time (real seconds).
  static constexpr float kFadeSeconds = 0.15f;
  bool auto_animate = true;            // panels slide themselves in when they are shown
  float speed_factor = kDefaultSpeed;  // every slide runs this many times faster
  bool reduced_motion = false;         // no slides, bounces or springs: short fades in place
};

class Ui {
 public:
  using ClickSound = std::function<void(std::string_view sound, const Button& button)>;

  Ui(World& world, const RenderSettings& render);
  Ui(const Ui&) = delete;
  Ui& operator=(const Ui&) = delete;
  ~Ui();

  // The render settings' screen size, in pixels.
  Vec2 screen_size() const;
  float scale_factor(const Canvas& canvas) const;

  // The element's rectangle on its canvas (canvas units) or on the screen (pixels); nothing when
  // the object lies under no canvas. Inactive elements are laid out all the same.
  std::optional<Rect> canvas_rect(const GameObject& element) const;
  std::optional<Rect> screen_rect(const GameObject& element) const;
  // Canvas placement of the element and of its canvas; what slides need to go off screen.
  std::optional<Placement> placement(const GameObject& element) const;
  std::optional<Rect> canvas_bounds(const GameObject& element) const;

  // The screen rectangle, in pixels, that no active ScreenCover on an edge takes: each one on the
  // top edge lowers the top to its rectangle's bottom, one on the bottom edge raises the bottom to
  // its top, and so on. Covers are laid out where they stand; the strips are meant to stay put
  // (their bars and banners slide within them), so the rectangle holds still while panels move.
  Rect free_rect() const;

  // Every active element with a graphic or a control, in drawing order: canvases by sort order,
  // each one depth first in child order (later elements are drawn over earlier ones).
  std::vector<UiElement> draw_list() const;
  // The same into `out` (cleared first); drawing every frame through it allocates nothing once
  // the interface has settled.
  void draw_list(std::vector<UiElement>& out) const;

  // The top-most element that catches hits at `point`; nullptr when none.
  GameObject* hit_element(Vec2 point) const;
  // The control of the top-most element that catches hits at `point` (found on that element or
  // its parents), when it takes presses now. A disabled control, or a picture with no control,
  // on top swallows the point: nothing beneath gets it.
  Selectable* hit_selectable(Vec2 point) const;
  Button* hit_test(Vec2 point) const;
  // Presses the control under `point`; returns whether one took it.
  bool click_at(Vec2 point);
  // Presses `control` where a finger would: at the centre of its rectangle as it stands now, which
  // must be on the screen with nothing over it. False when it is hidden, covered, off screen (a bar
  // slid away takes its buttons with it) or not taking presses.
  bool press_where_shown(const Selectable& control);
  // Clicks the button on the first active object of that name. False when there is none (logged)
  // or when the button is not interactable.
  bool click(std::string_view button_object_name);

  void set_click_sound(ClickSound hook) { click_sound_ = std::move(hook); }
  void play_click_sound(const Button& button) const;

  const SlideSettings& slides() const { return slides_; }
  void set_auto_animate(bool on) { slides_.auto_animate = on; }
  void set_reduced_motion(bool on) { slides_.reduced_motion = on; }
  bool reduced_motion() const { return slides_.reduced_motion; }

  // The interface text size, as a factor of the size the interface was laid out with (1, 1.25,
  // 1.5): the elements that carry a TextZoom grow by it as far as they fit. Refused with a log line
  // outside 1 to 2.
  float text_scale() const { return text_scale_; }
  bool set_text_scale(float scale);
  // Refused with a log line unless the factor is a positive number.
  bool set_slide_speed(float factor);

 private:
  struct CanvasRoot {
    const Canvas* canvas;
    float scale;
  };
  // The root canvases by sort order (in found order where equal), into the scratch list.
  const std::vector<CanvasRoot>& canvases() const;
  void collect(GameObject& object, const CanvasRoot& root, const Placement& placement, float alpha, bool hits,
               std::vector<UiElement>& out) const;
  const Canvas* canvas_of(const GameObject& element) const;

  World& world_;
  const RenderSettings& render_;
  SlideSettings slides_;
  float text_scale_ = 1.0f;
  ClickSound click_sound_;
  // Lists reused by every draw list.
  struct Scratch {
    std::vector<GameObject*> roots;
    std::vector<const Canvas*> found;
    std::vector<CanvasRoot> canvases;
    std::vector<const ScreenCover*> covers;
  };
  mutable Scratch scratch_;
};

}  // namespace platform
