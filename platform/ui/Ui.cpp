// The interface service: layout, drawing order, hit tests and clicks.
#include "platform/ui/Ui.h"

#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenCover.h"
#include "platform/ui/TextZoom.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Turns the active object trees into placed rectangles, an ordered draw list and presses on
// controls. Root canvases are gathered and sorted, then a depth-first walk from each carries
// placement, opacity and hit blocking down to the children; hit tests read the resulting list
// backwards. Layout is worked out again on each query from the current objects and screen size.
// The const queries share mutable scratch lists, so the list from canvases() holds only until its
// next call, and two threads must not query at once.
const Canvas* enabled_canvas(const GameObject& object) {
  const Canvas* canvas = object.get_component<Canvas>();
  return canvas && canvas->enabled() ? canvas : nullptr;
}

// Root canvases (those with no canvas above them) of an active subtree, depth first.
void find_canvases(const GameObject& object, std::vector<const Canvas*>& out) {
  // The search stops at an enabled canvas, so canvases nested in it are not listed; collect draws
  // their contents as part of the root. A disabled canvas counts as none, and the search goes on
  // below it.
  if (const Canvas* canvas = enabled_canvas(object)) {
    out.push_back(canvas);
    return;
  }
  for (const GameObject* child : object.children())
    if (child->active_self()) find_canvases(*child, out);
}

// An object without a RectTransform passes its parent's placement on unchanged, so its children
// are laid out against the rectangle above it.
Placement child_placement(const GameObject& child, const Placement& parent) {
  const RectTransform* rect = child.get_component<RectTransform>();
  return rect ? place_child(parent, *rect, zoom_of(child)) : parent;
}

// The screen covers of an active subtree.
void find_covers(const GameObject& object, std::vector<const ScreenCover*>& out) {
  // Disabled covers are gathered too; free_rect filters them out.
  if (const ScreenCover* cover = object.get_component<ScreenCover>()) out.push_back(cover);
  for (const GameObject* child : object.children())
    if (child->active_self()) find_covers(*child, out);
}

}  // namespace

Ui::Ui(World& world, const RenderSettings& render) : world_(world), render_(render) {
  world_.provide<Ui>(this);
}

// Withdraws the service only if it is still this one, so a Ui provided later stays registered.
Ui::~Ui() {
  if (world_.find_service<Ui>() == this) world_.provide<Ui>(nullptr);
}

Vec2 Ui::screen_size() const {
  return render_.screen_size();
}

float Ui::scale_factor(const Canvas& canvas) const {
  return canvas.scale_factor(screen_size());
}

// Walks to the very top and keeps the last enabled canvas met, which agrees with find_canvases
// stopping at the first one from above. Active flags are not checked, so inactive elements can be
// placed.
const Canvas* Ui::canvas_of(const GameObject& element) const {
  const Canvas* outermost = nullptr;
  for (const GameObject* o = &element; o; o = o->parent())
    if (const Canvas* canvas = enabled_canvas(*o)) outermost = canvas;
  return outermost;
}

std::optional<Placement> Ui::placement(const GameObject& element) const {
  const Canvas* canvas = canvas_of(element);
  if (!canvas) return std::nullopt;
  std::vector<const GameObject*> chain;  // element up to (not including) the canvas object
  // The loop must meet the canvas object, since canvas_of found it on this same parent path. For
  // the canvas object itself the chain is empty and the result is the whole canvas.
  for (const GameObject* o = &element; o != &canvas->object(); o = o->parent()) chain.push_back(o);
  Placement placement = canvas_placement(canvas->canvas_size(screen_size()));
  // Goes from the top down, because each placement is computed from its parent's.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) placement = child_placement(**it, placement);
  return placement;
}

std::optional<Rect> Ui::canvas_rect(const GameObject& element) const {
  const auto p = placement(element);
  if (!p) return std::nullopt;
  return p->canvas_rect();
}

std::optional<Rect> Ui::screen_rect(const GameObject& element) const {
  const Canvas* canvas = canvas_of(element);
  const auto rect = canvas_rect(element);
  if (!canvas || !rect) return std::nullopt;
  return rect->scaled(scale_factor(*canvas));
}

std::optional<Rect> Ui::canvas_bounds(const GameObject& element) const {
  const Canvas* canvas = canvas_of(element);
  if (!canvas) return std::nullopt;
  return Rect{Vec2{0.0f}, canvas->canvas_size(screen_size())};
}

Rect Ui::free_rect() const {
  Rect free{Vec2{0.0f}, screen_size()};
  std::vector<const ScreenCover*>& covers = scratch_.covers;
  covers.clear();
  for (const CanvasRoot& root : canvases()) find_covers(root.canvas->object(), covers);
  for (const ScreenCover* cover : covers) {
    if (cover->edge == ScreenEdge::None || !cover->enabled()) continue;
    const auto rect = screen_rect(cover->object());
    if (!rect) continue;
    switch (cover->edge) {
      case ScreenEdge::Top:
        // On a screen 1000 high, top covers starting at y = 900 and y = 850 leave the top at 850,
        // whichever comes first.
        free.max.y = std::min(free.max.y, rect->min.y);
        break;
      case ScreenEdge::Bottom:
        free.min.y = std::max(free.min.y, rect->max.y);
        break;
      case ScreenEdge::Left:
        free.min.x = std::max(free.min.x, rect->max.x);
        break;
      case ScreenEdge::Right:
        free.max.x = std::min(free.max.x, rect->min.x);
        break;
      case ScreenEdge::None:
        break;
    }
  }
  // Covers that meet leave an empty rectangle, never an inverted one.
  free.max = glm::max(free.max, free.min);
  return free;
}

const std::vector<Ui::CanvasRoot>& Ui::canvases() const {
  std::vector<const Canvas*>& found = scratch_.found;
  found.clear();
  world_.roots(scratch_.roots);
  for (const GameObject* root : scratch_.roots)
    if (root->active_self()) find_canvases(*root, found);
  std::vector<CanvasRoot>& out = scratch_.canvases;
  out.clear();
  for (const Canvas* canvas : found) out.push_back({canvas, scale_factor(*canvas)});
  // Equal sort orders keep the order found (a stable sort would want a buffer of its own).
  const auto rank = [&found](const Canvas* c) { return std::find(found.begin(), found.end(), c) - found.begin(); };
  // Rank makes the order total, so std::sort gives a fixed result: A, B and C found in that
  // sequence with orders 1, 0 and 0 come out as B, C, A.
  std::sort(out.begin(), out.end(), [&rank](const CanvasRoot& a, const CanvasRoot& b) {
    if (a.canvas->sort_order != b.canvas->sort_order) return a.canvas->sort_order < b.canvas->sort_order;
    return rank(a.canvas) < rank(b.canvas);
  });
  return out;
}

void Ui::collect(GameObject& object, const CanvasRoot& root, const Placement& placement, float alpha, bool hits,
                 std::vector<UiElement>& out) const {
  // Group opacities multiply down the tree: 0.5 inside 0.5 gives 0.25. Once a group lets hits
  // through, no group deeper down can turn them on again.
  if (const CanvasGroup* group = object.get_component<CanvasGroup>(); group && group->enabled()) {
    alpha *= group->alpha();
    hits = hits && group->blocks_raycasts;
  }
  Graphic* graphic = object.get_component<Graphic>();
  if (graphic && !graphic->enabled()) graphic = nullptr;
  Selectable* selectable = object.get_component<Selectable>();
  if (graphic || selectable) {
    UiElement e;
    e.object = &object;
    e.canvas = root.canvas;
    e.graphic = graphic;
    e.selectable = selectable;
    e.rect = placement.canvas_rect().scaled(root.scale);
    e.zoom = placement.zoom;
    // The graphic's own opacity goes into this element only; the children receive just the product
    // of the groups.
    e.alpha = alpha * (graphic ? graphic->alpha() : 1.0f);
    // A control with no picture still catches hits over its own rectangle.
    e.catches_hits = hits && (graphic ? graphic->raycast_target() : true);
    out.push_back(e);
  }
  for (GameObject* child : object.children())
    if (child->active_self()) collect(*child, root, child_placement(*child, placement), alpha, hits, out);
}

std::vector<UiElement> Ui::draw_list() const {
  std::vector<UiElement> out;
  draw_list(out);
  return out;
}

void Ui::draw_list(std::vector<UiElement>& out) const {
  out.clear();
  for (const CanvasRoot& root : canvases()) {
    const Placement whole = canvas_placement(root.canvas->canvas_size(screen_size()));
    // The walk starts at the canvas object, so a CanvasGroup on it counts but one on an object
    // above it does not.
    collect(root.canvas->object(), root, whole, 1.0f, true, out);
  }
}

// Only rectangles and the hit flag decide: an element faded to zero opacity still catches the
// point.
GameObject* Ui::hit_element(Vec2 point) const {
  const std::vector<UiElement> elements = draw_list();
  for (auto it = elements.rbegin(); it != elements.rend(); ++it)
    if (it->catches_hits && it->rect.contains(point)) return it->object;
  return nullptr;
}

Selectable* Ui::hit_selectable(Vec2 point) const {
  const GameObject* hit = hit_element(point);
  for (const GameObject* o = hit; o; o = o->parent()) {
    if (Selectable* selectable = o->get_component<Selectable>())
      return selectable->is_interactable() ? selectable : nullptr;
    // Tested after the control, so a control on the canvas object itself is still found. A nested
    // canvas ends the climb as well.
    if (enabled_canvas(*o)) break;
  }
  return nullptr;
}

Button* Ui::hit_test(Vec2 point) const {
  return dynamic_cast<Button*>(hit_selectable(point));
}

// The press position is passed as a fraction of the control's rectangle: with its corner at (100,
// 50) and size (200, 40), the point (150, 60) gives (0.25, 0.25). An empty rectangle would divide
// by zero, so the centre is used. A hit on a child that sticks out of the control can give values
// outside 0 to 1.
bool Ui::click_at(Vec2 point) {
  Selectable* selectable = hit_selectable(point);
  if (!selectable) return false;
  Vec2 where{0.5f};
  if (const auto rect = screen_rect(selectable->object()); rect && rect->size().x > 0.0f && rect->size().y > 0.0f)
    where = (point - rect->min) / rect->size();
  return selectable->press(where);
}

bool Ui::press_where_shown(const Selectable& control) {
  if (!control.object().active_in_hierarchy()) return false;
  const auto rect = screen_rect(control.object());
  if (!rect) return false;
  const Vec2 centre = rect->center();
  const Vec2 screen = screen_size();
  const bool on_screen = centre.x >= 0.0f && centre.y >= 0.0f && centre.x <= screen.x && centre.y <= screen.y;
  // Hit tests do not look at the screen's bounds, hence the separate on_screen check.
  return on_screen && hit_selectable(centre) == &control && click_at(centre);
}

// Goes straight to the button without a hit test, so one that is covered or off screen is clicked
// too.
bool Ui::click(std::string_view button_object_name) {
  GameObject* object = world_.find(button_object_name);
  if (!object) {
    log::error("ui: no active object \"{}\" to click; nothing clicked", button_object_name);
    return false;
  }
  Button* button = object->get_component<Button>();
  if (!button) {
    log::error("ui: object \"{}\" has no button to click; nothing clicked", button_object_name);
    return false;
  }
  if (!button->click()) {
    log::info("ui: button \"{}\" is not interactable; click ignored", button_object_name);
    return false;
  }
  return true;
}

void Ui::play_click_sound(const Button& button) const {
  if (click_sound_ && !button.click_sound.empty()) click_sound_(button.click_sound, button);
}

bool Ui::set_text_scale(float scale) {
  // Written as a negated range so that NaN, which fails both comparisons, is refused.
  if (!(scale >= 1.0f && scale <= 2.0f)) {
    log::error("ui: text scale {} is not between 1 and 2; kept {}", scale, text_scale_);
    return false;
  }
  text_scale_ = scale;
  return true;
}

bool Ui::set_slide_speed(float factor) {
  // NaN fails the first comparison; infinity passes it and needs its own test.
  if (!(factor > 0.0f) || std::isinf(factor)) {
    log::error("ui: slide speed factor {} is not a positive number; kept {}", factor, slides_.speed_factor);
    return false;
  }
  slides_.speed_factor = factor;
  return true;
}

}  // namespace platform
