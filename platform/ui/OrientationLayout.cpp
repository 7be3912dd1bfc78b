// Laying an element out for the screen's shape.
#include "platform/ui/OrientationLayout.h"

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RightToLeftMirror.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"

#include <cmath>

namespace platform {

namespace {

// Keeps an element's position, size and text size in step with whether the screen is taller than
// wide. capture() seeds both arrangements from the present rectangle, apply() writes the one that
// fits and records the shape, and Update() calls apply() again when the recorded shape no longer
// matches.
constexpr float kSamePlace = 0.01f;  // canvas units

bool same_place(Vec2 a, Vec2 b) {
  return std::abs(a.x - b.x) < kSamePlace && std::abs(a.y - b.y) < kSamePlace;
}

// A row mirrored for a right-to-left language holds its children at the mirror of their places.
bool in_mirrored_row(const GameObject& element) {
  const GameObject* parent = element.parent();
  const RightToLeftMirror* mirror = parent ? parent->get_component<RightToLeftMirror>() : nullptr;
  return mirror && mirror->mirrors(element);
}

}  // namespace

// A square screen counts as landscape.
bool is_portrait(Vec2 screen_size) {
  return screen_size.y > screen_size.x;
}

// Overwrites the whole portrait arrangement, so changes to portrait belong after this call.
void OrientationLayout::capture() {
  const auto* rect = object().get_component<RectTransform>();
  if (!rect) return;
  landscape.position = rect->anchored_position();
  landscape.size = rect->size_delta();
  if (const auto* text = object().get_component<Text>()) landscape.text_size = text->size;
  portrait = landscape;
}

bool OrientationLayout::portrait_now() const {
  const Ui* ui = world().find_service<Ui>();
  return ui && is_portrait(ui->screen_size());
}

const Arrangement& OrientationLayout::current() const {
  return portrait_now() ? portrait : landscape;
}

void OrientationLayout::apply() {
  auto* rect = object().get_component<RectTransform>();
  if (!rect) return;
  const bool turned = portrait_now();
  const Arrangement& next = turned ? portrait : landscape;
  const bool mirrored = in_mirrored_row(object());
  const auto placed = [mirrored](Vec2 p) { return mirrored ? Vec2(-p.x, p.y) : p; };
  const Vec2 at = rect->anchored_position();
  // The element may rest in either arrangement's place, so both are compared: with homes at x 300
  // and x 120 in a mirrored row, it is home at -300 or -120.
  bool home = false;
  bool away = false;
  for (const Arrangement* a : {&landscape, &portrait}) {
    home = home || same_place(at, placed(a->position));
    away = away || (a->out && same_place(at, placed(*a->out)));
  }
  // An element that matches no place keeps its position, while its size and text size still change
  // below.
  if (away && next.out) {
    rect->set_anchored_position(placed(*next.out));
  } else if (home) {
    rect->set_anchored_position(placed(next.position));
  }
  rect->set_size_delta(next.size);
  if (next.text_size)
    if (auto* text = object().get_component<Text>()) text->size = *next.text_size;
  applied_portrait_ = turned;
}

// The recorded shape is empty until apply() finds a RectTransform, so the first update lays the
// element out.
void OrientationLayout::Update() {
  if (!applied_portrait_ || *applied_portrait_ != portrait_now()) apply();
}

}  // namespace platform
