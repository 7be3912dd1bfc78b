// Keyboard and gamepad focus (see FocusNavigator.h).
#include "platform/ui/FocusNavigator.h"

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

namespace {

constexpr Colour kRingLight{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Colour kRingDark{0.05f, 0.06f, 0.10f, 1.0f};
constexpr float kAcrossWeight = 2.0f;  // a step prefers the button most in line with it

const Canvas* canvas_above(const GameObject& element) {
  const Canvas* found = nullptr;
  for (const GameObject* o = &element; o; o = o->parent())
    if (const auto* c = o->get_component<Canvas>()) found = c;
  return found;
}

// One side of an outline inside the ring's rectangle.
void side(World& world, GameObject& ring, Vec2 anchor_min, Vec2 anchor_max, Vec2 pivot, const Colour& colour) {
  GameObject& bar = world.create("RingSide", &ring);
  auto& rect = bar.add_component<RectTransform>();
  rect.set_anchors(anchor_min, anchor_max);
  rect.set_pivot(pivot);
  auto& image = bar.add_component<Image>();
  image.set_colour(colour);
  image.set_raycast_target(false);
}

// The sides of the outlines: the light one along the ring's edge, the dark one inside it.
void build_ring(World& world, GameObject& ring) {
  for (const Colour& c : {kRingLight, kRingDark}) {
    side(world, ring, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, c);  // top
    side(world, ring, {0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, c);  // bottom
    side(world, ring, {0.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, 0.5f}, c);  // left
    side(world, ring, {1.0f, 0.0f}, {1.0f, 1.0f}, {1.0f, 0.5f}, c);  // right
  }
}

// Sizes the sides for a ring of outline width `w` (canvas units): sides 0-3 light on the edge,
// 4-7 dark half as wide just inside.
void size_ring(GameObject& ring, float w) {
  const std::vector<GameObject*>& sides = ring.children();
  for (std::size_t i = 0; i < sides.size() && i < 8; ++i) {
    auto* rect = sides[i]->get_component<RectTransform>();
    const bool inner = i >= 4;
    const float thick = inner ? w * 0.5f : w;
    const float in = inner ? w : 0.0f;
    switch (i % 4) {
      case 0:
        rect->set_anchored_position({0.0f, -in});
        rect->set_size_delta({-2.0f * in, thick});
        break;
      case 1:
        rect->set_anchored_position({0.0f, in});
        rect->set_size_delta({-2.0f * in, thick});
        break;
      case 2:
        rect->set_anchored_position({in, 0.0f});
        rect->set_size_delta({thick, -2.0f * in});
        break;
      default:
        rect->set_anchored_position({-in, 0.0f});
        rect->set_size_delta({thick, -2.0f * in});
        break;
    }
  }
}

Vec2 direction_of(Navigation step) {
  switch (step) {
    case Navigation::Up:
      return {0.0f, 1.0f};
    case Navigation::Down:
      return {0.0f, -1.0f};
    case Navigation::Left:
      return {-1.0f, 0.0f};
    default:
      return {1.0f, 0.0f};
  }
}

}  // namespace

std::vector<Button*> FocusNavigator::buttons() const {
  std::vector<Button*> out;
  const Ui* ui = world().find_service<Ui>();
  if (!ui) return out;
  // Only a button that takes presses and that nothing lies over (a sheet over its menu). One
  // still sliding onto the screen counts already: the focus is chosen as its panel comes.
  const Vec2 screen = ui->screen_size();
  const auto pressable = [ui, screen](Button* b) {
    if (!b || !b->is_interactable()) return false;
    const auto rect = ui->screen_rect(b->object());
    if (!rect) return false;
    const Vec2 c = rect->center();
    const bool on_screen = c.x >= 0.0f && c.y >= 0.0f && c.x <= screen.x && c.y <= screen.y;
    return !on_screen || ui->hit_selectable(c) == b;
  };
  if (scope) {
    for (Button* b : scope())
      if (pressable(b)) out.push_back(b);
    return out;
  }
  for (const UiElement& e : ui->draw_list()) {
    auto* button = dynamic_cast<Button*>(e.selectable);
    if (!button || e.object != &button->object() || !pressable(button)) continue;
    if (std::find(out.begin(), out.end(), button) == out.end()) out.push_back(button);
  }
  return out;
}

void FocusNavigator::step(Navigation step) {
  const std::vector<Button*> order = buttons();
  if (order.empty()) return;
  Button* now = focused_.get();
  const auto at = std::find(order.begin(), order.end(), now);
  if (at == order.end()) {
    focused_ = order.front()->ref_as(order.front());
    return;
  }
  const std::size_t index = static_cast<std::size_t>(at - order.begin());
  if (step == Navigation::Next || step == Navigation::Previous) {
    const std::size_t n = order.size();
    Button* next = order[(index + (step == Navigation::Next ? 1 : n - 1)) % n];
    focused_ = next->ref_as(next);
    return;
  }
  const Ui* ui = world().find_service<Ui>();
  const auto from = ui ? ui->screen_rect(now->object()) : std::nullopt;
  if (!from) return;
  const Vec2 d = direction_of(step);
  Button* best = nullptr;
  float best_score = std::numeric_limits<float>::max();
  for (Button* b : order) {
    if (b == now) continue;
    const auto r = ui->screen_rect(b->object());
    if (!r) continue;
    const Vec2 v = r->center() - from->center();
    const float along = v.x * d.x + v.y * d.y;
    if (along <= 1.0f) continue;
    const float across = std::abs(v.x * d.y - v.y * d.x);
    const float score = along + kAcrossWeight * across;
    if (score < best_score) {
      best_score = score;
      best = b;
    }
  }
  if (best) focused_ = best->ref_as(best);
}

void FocusNavigator::Update() {
  Input* input = world().find_service<Input>();
  if (!input) return;
  const std::vector<Button*> order = buttons();
  if (order.empty()) {
    input->release_navigation(object());
    focused_ = {};
    last_scope_.clear();
    hide_ring();
    return;
  }
  input->take_navigation(object());
  // Another set of buttons (a panel shown on top, sharing none with the last): the first focus goes
  // where the scope prefers; the focus also moves on when its button leaves the scope.
  const bool another = std::none_of(order.begin(), order.end(), [this](const Button* b) {
    return std::any_of(last_scope_.begin(), last_scope_.end(), [b](const Ref<Button>& r) { return r.get() == b; });
  });
  last_scope_.clear();
  for (Button* b : order) last_scope_.push_back(b->ref_as(b));
  if (another) chosen_ = false;
  // Until the player moves it, the focus follows the preferred button (a panel's buttons may come
  // over a few frames, the preferred one among the last).
  Button* first = preferred ? preferred() : nullptr;
  if (first && std::find(order.begin(), order.end(), first) == order.end()) first = nullptr;
  const bool lost = std::find(order.begin(), order.end(), focused_.get()) == order.end();
  if ((!chosen_ && first) || lost) {
    Button* to = first ? first : order.front();
    focused_ = to->ref_as(to);
  }
  if (!input->navigations().empty()) chosen_ = true;
  for (Navigation n : input->navigations()) step(n);
  if (input->shortcut_pressed(Shortcut::Press))
    if (Button* b = focused_.get())
      if (Ui* ui = world().find_service<Ui>()) ui->press_where_shown(*b);
  place_ring();
}

void FocusNavigator::OnDisable() {
  if (Input* input = world().find_service<Input>()) input->release_navigation(object());
  hide_ring();
}

bool FocusNavigator::ring_shown() const {
  const GameObject* ring = ring_.get();
  return ring && ring->active_self();
}

void FocusNavigator::hide_ring() {
  if (GameObject* ring = ring_.get()) ring->set_active(false);
}

void FocusNavigator::place_ring() {
  const Input* input = world().find_service<Input>();
  const Ui* ui = world().find_service<Ui>();
  Button* b = focused_.get();
  const Canvas* canvas = b ? canvas_above(b->object()) : nullptr;
  const auto rect = b && ui ? ui->screen_rect(b->object()) : std::nullopt;
  if (!input || !input->keys_in_use() || !canvas || !rect) return hide_ring();
  GameObject* ring = ring_.get();
  if (!ring) {
    ring = &world().create("FocusRing", &canvas->object());
    auto& r = ring->add_component<RectTransform>();
    r.set_anchors(Vec2(0.0f), Vec2(0.0f));
    r.set_pivot(Vec2(0.0f));
    build_ring(world(), *ring);
    ring_ = ring->ref();
  }
  if (ring->parent() != &canvas->object()) ring->set_parent(&canvas->object(), false);
  // Drawn over everything of its canvas.
  const std::vector<GameObject*>& siblings = canvas->object().children();
  if (!siblings.empty() && siblings.back() != ring) ring->place_after(*siblings.back());
  const float scale = ui->scale_factor(*canvas);
  const float gap = kRingGap;  // canvas units
  auto* r = ring->get_component<RectTransform>();
  r->set_anchored_position(rect->min / scale - Vec2(gap + kRingWidth));
  r->set_size_delta(rect->size() / scale + Vec2(2.0f * (gap + kRingWidth)));
  size_ring(*ring, kRingWidth);
  ring->set_active(true);
}

}  // namespace platform
