// The root of an interface: laid out for a reference resolution and scaled to the screen.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <optional>

namespace platform {

// Scale factor (screen pixels per canvas unit), with w = screen width ÷ reference width and
// h = screen height ÷ reference height:
//   Blend mode, by `match`:
//     match 0 → w (match width: the canvas is always reference-width units wide),
//     match 1 → h (match height: always reference-height units tall),
//     between → w^(1 − match) × h^match, the geometric blend, so a screen twice as wide and
//     equally tall gets the same factor as one equally wide and twice as tall at match 0.5.
//   Expand mode: min(w, h), so the canvas is at least the reference in both directions and
//     whatever is laid out for the reference fits on every screen shape.
// A screen taller than wide takes `portrait_reference` instead where one is set: an interface with
// an arrangement of its own for portrait screens lays that out for a portrait reference.
// The canvas spans the whole screen: screen size ÷ scale factor canvas units, origin at the
// bottom-left corner, y up; its children are drawn in child order (later ones on top), and canvases
// in ascending sort order.
enum class CanvasScale { Blend, Expand };

class Canvas : public Component {
 public:
  static constexpr Vec2 kReferenceResolution{1920.0f, 1080.0f};
  static constexpr float kDefaultMatch = 0.5f;

  Vec2 reference_resolution = kReferenceResolution;
  float match = kDefaultMatch;  // 0 = match width, 1 = match height; clamped to [0, 1]
  int sort_order = 0;
  CanvasScale scale_mode = CanvasScale::Blend;
  std::optional<Vec2> portrait_reference;

  // The reference the screen lays out for (portrait_reference on a portrait screen, where set).
  Vec2 reference_for(Vec2 screen_size) const;

  float scale_factor(Vec2 screen_size) const;
  Vec2 canvas_size(Vec2 screen_size) const { return screen_size / scale_factor(screen_size); }
};

}  // namespace platform
