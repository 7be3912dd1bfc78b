// Interface icons drawn from signed distances (see IconArt.h). Shapes are laid out in a unit square
// from −1 to 1 on each axis (y up) and painted with DrawnShapes.
#include "game/level/IconArt.h"

#include "game/level/DrawnShapes.h"
#include "game/level/LevelIcons.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

using namespace shapes;
using platform::Colour;
using P = Point;

constexpr float kDiscRadius = 0.94f;

const Colour kGlyph{1.0f, 1.0f, 1.0f, 1.0f};
const Colour kGlyphOff{0.80f, 0.82f, 0.86f, 1.0f};
const Colour kFaceOff{0.30f, 0.32f, 0.36f, 1.0f};
const Colour kRim{0.0f, 0.0f, 0.0f, 0.35f};
const Colour kGold{1.0f, 0.72f, 0.10f, 1.0f};
const Colour kGoldDark{0.70f, 0.38f, 0.02f, 1.0f};
const Colour kEmptyStar{0.05f, 0.07f, 0.12f, 0.55f};

Colour face(float r, float g, float b) {
  return {r, g, b, 1.0f};
}

// --- Shapes -------------------------------------------------------------------------------------

// A triangle with corners a, b, c (any order).
Shape triangle(P a, P b, P c) {
  // Gives a signed distance, negative inside. The corners are captured by value because the
  // returned shape outlives this call. For the play triangle, the origin gives about −0.245: the
  // slanted edges are nearer than the left one at 0.26.
  return [=](P p) {
    const auto edge = [](P p0, P p1, P q) {
      const P e = p1 - p0, w = q - p0;
      // The clamp keeps the nearest point on the edge itself, so past a corner the distance is to
      // that corner. Two equal corners would divide by zero here.
      const P d = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
      // A squared distance, so that one root serves all three edges, and a cross product whose
      // sign tells the side of the edge.
      return std::pair<float, float>(glm::dot(d, d), e.x * w.y - e.y * w.x);
    };
    const auto [d0, s0] = edge(a, b, p);
    const auto [d1, s1] = edge(b, c, p);
    const auto [d2, s2] = edge(c, a, p);
    const float d = std::sqrt(std::min({d0, d1, d2}));
    // Accepting all signs of either kind is what lets the corners come in any order; a zero, on an
    // edge line, fits both.
    const bool inside = (s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0);
    return inside ? -d : d;
  };
}

// A ring's arc from angle `from` to `to` (radians, counter-clockwise from +x).
Shape arc(P centre, float radius, float half_width, float from, float to) {
  // Within the sweep this is the distance to a ring; elsewhere it is the distance to the nearer
  // end, which rounds the ends off.
  return [=](P p) {
    const P q = p - centre;
    // atan2 gives −π to π, and the loop below only adds turns, so `from` must not be below −π.
    // With `from` at 0.35π, a point straight below the centre goes from −0.5π to 1.5π and falls
    // inside a sweep that ends at 1.95π.
    float angle = std::atan2(q.y, q.x);
    while (angle < from) angle += 2.0f * kPi;
    if (angle <= to) return std::abs(glm::length(q) - radius) - half_width;
    const P e0 = centre + radius * P(std::cos(from), std::sin(from));
    const P e1 = centre + radius * P(std::cos(to), std::sin(to));
    return std::min(glm::length(p - e0), glm::length(p - e1)) - half_width;
  };
}

// An arrow head pointing along `dir` with its tip at `tip`.
Shape head(P tip, P dir, float length, float half_width) {
  // Callers may pass a direction of any length, such as (1, 1), but not zero, which cannot be
  // normalized.
  const P d = glm::normalize(dir);
  const P n(-d.y, d.x);
  // The base lies `length` behind the tip. A stroke should end at or past it to leave no gap: the
  // undo head has its tip at x −0.50 and its base at −0.20, and its stroke runs to −0.22.
  const P back = tip - d * length;
  return triangle(tip, back + n * half_width, back - n * half_width);
}

// --- Pictures -----------------------------------------------------------------------------------

// A round button face: a rim, the disc in its colour, and the glyph.
std::vector<Layer> button(const Colour& disc, Shape glyph, const Colour& ink = kGlyph) {
  // Layers are listed from back to front. The rim is larger than the disc and 0.03 lower, so it
  // shows as a shadow: it reaches down to −0.97 against the disc's −0.90, but up to only 0.91
  // against 0.90.
  return {{circle(P(0.0f, -0.03f), kDiscRadius), kRim},
          {circle(P(0.0f), kDiscRadius - 0.04f), disc},
          {std::move(glyph), ink}};
}

Shape pause_glyph() {
  return unite({box(P(-0.22f, 0.0f), P(0.12f, 0.42f), 0.05f), box(P(0.22f, 0.0f), P(0.12f, 0.42f), 0.05f)});
}
Shape play_glyph() {
  return triangle(P(-0.26f, 0.44f), P(-0.26f, -0.44f), P(0.48f, 0.0f));
}
// A curved arrow turning back to the left (undo).
Shape undo_glyph() {
  // The half ring bulges to the right, from straight below its centre to straight above. The two
  // strokes start at its ends, at y 0.31 and −0.41, which are the centre's −0.05 plus and minus
  // the radius 0.36.
  return unite({arc(P(0.05f, -0.05f), 0.36f, 0.09f, -0.5f * kPi, 0.5f * kPi),
                segment(P(0.05f, 0.31f), P(-0.22f, 0.31f), 0.09f), head(P(-0.50f, 0.31f), P(-1.0f, 0.0f), 0.30f, 0.25f),
                segment(P(0.05f, -0.41f), P(-0.30f, -0.41f), 0.09f)});
}
// The undo arrow turned the other way (redo).
Shape redo_glyph() {
  // Mirrors by sampling the undo shape at −x, which leaves distances unchanged. The undo shape is
  // built once, at capture, not again for each sampled point.
  return [undo = undo_glyph()](P p) { return undo(P(-p.x, p.y)); };
}
// A small bulb with an arrow leaving it up and to the right: the next step from where the board
// stands.
Shape hint_here_glyph() {
  // The arrow's tip is about 0.82 from the centre, close to the button disc's edge at 0.90, so
  // there is little room to move it outwards.
  return unite({circle(P(-0.18f, 0.02f), 0.24f), box(P(-0.18f, -0.30f), P(0.11f, 0.09f), 0.03f),
                segment(P(0.02f, 0.14f), P(0.30f, 0.42f), 0.07f), head(P(0.52f, 0.64f), P(1.0f, 1.0f), 0.30f, 0.22f)});
}
// A circle of arrow, nearly closed (restart, replay, reset).
Shape circle_arrow_glyph() {
  // The arc sweeps 1.6π and leaves a gap of 0.4π, or 72 degrees, at the right. The head sits at
  // the arc's starting end, so the arrow reads as clockwise; its tip is worked out from the same
  // radius and angle and has to change with them.
  return unite({arc(P(0.0f), 0.40f, 0.09f, 0.35f * kPi, 1.95f * kPi),
                head(P(0.40f * std::cos(0.35f * kPi) + 0.14f, 0.40f * std::sin(0.35f * kPi) + 0.05f), P(1.0f, 0.35f),
                     0.32f, 0.24f)});
}
Shape bulb_glyph() {
  return unite({circle(P(0.0f, 0.14f), 0.34f), box(P(0.0f, -0.30f), P(0.16f, 0.14f), 0.04f),
                box(P(0.0f, -0.50f), P(0.10f, 0.05f), 0.04f)});
}
// Four squares: the level select.
Shape menu_glyph() {
  return unite({box(P(-0.21f, 0.21f), P(0.16f), 0.05f), box(P(0.21f, 0.21f), P(0.16f), 0.05f),
                box(P(-0.21f, -0.21f), P(0.16f), 0.05f), box(P(0.21f, -0.21f), P(0.16f), 0.05f)});
}
Shape next_glyph() {
  return unite({segment(P(-0.45f, 0.0f), P(0.15f, 0.0f), 0.12f), head(P(0.55f, 0.0f), P(1.0f, 0.0f), 0.45f, 0.40f)});
}
Shape close_glyph() {
  return unite({segment(P(-0.32f, -0.32f), P(0.32f, 0.32f), 0.1f), segment(P(-0.32f, 0.32f), P(0.32f, -0.32f), 0.1f)});
}
Shape gear_glyph() {
  std::vector<Shape> parts{circle(P(0.0f), 0.36f)};
  for (int i = 0; i < 8; ++i) {
    // Eight spokes, 45 degrees apart, run from the centre out past the body's radius of 0.36 to
    // form the teeth.
    const float a = static_cast<float>(i) * kPi / 4.0f;
    parts.push_back(segment(P(0.0f), 0.50f * P(std::cos(a), std::sin(a)), 0.10f));
  }
  // The hole is cut after the union because the spokes pass through the centre and would fill it
  // again.
  return cut(unite(std::move(parts)), circle(P(0.0f), 0.15f));
}
Shape info_glyph() {
  return unite({circle(P(0.0f, 0.34f), 0.11f), box(P(0.0f, -0.14f), P(0.10f, 0.30f), 0.04f)});
}
Shape check_glyph() {
  // Both strokes share the point (−0.10, −0.28), which keeps the corner of the tick closed.
  return unite(
      {segment(P(-0.38f, 0.02f), P(-0.10f, -0.28f), 0.11f), segment(P(-0.10f, -0.28f), P(0.40f, 0.30f), 0.11f)});
}
Shape slash_glyph() {
  return unite({ring(P(0.0f), 0.40f, 0.08f), segment(P(-0.28f, -0.28f), P(0.28f, 0.28f), 0.08f)});
}

// Maps a name to its layers, back to front. A name in icons::kAll without a branch here falls
// through to the empty list and ends up as a picture with no pixels.
std::vector<Layer> layers_for(std::string_view name) {
  namespace i = icons;
  if (name == i::kPause) return button(face(0.22f, 0.45f, 0.85f), pause_glyph());
  if (name == i::kUndo) return button(face(0.12f, 0.62f, 0.60f), undo_glyph());
  // The off pictures reuse the glyph of their active form and change only the colours, so a button
  // keeps its shape when it is swapped.
  if (name == i::kUndoOff) return button(kFaceOff, undo_glyph(), kGlyphOff);
  if (name == i::kRedo) return button(face(0.12f, 0.52f, 0.66f), redo_glyph());
  if (name == i::kRedoOff) return button(kFaceOff, redo_glyph(), kGlyphOff);
  if (name == i::kRestart) return button(face(0.92f, 0.48f, 0.12f), circle_arrow_glyph());
  if (name == i::kRestartOff) return button(kFaceOff, circle_arrow_glyph(), kGlyphOff);
  if (name == i::kHint) return button(face(0.95f, 0.70f, 0.08f), bulb_glyph());
  if (name == i::kHintOff) return button(kFaceOff, bulb_glyph(), kGlyphOff);
  if (name == i::kHintHere) return button(face(0.96f, 0.56f, 0.10f), hint_here_glyph());
  if (name == i::kHintHereOff) return button(kFaceOff, hint_here_glyph(), kGlyphOff);
  if (name == i::kMenu) return button(face(0.52f, 0.32f, 0.78f), menu_glyph());
  if (name == i::kPlay) return button(face(0.16f, 0.66f, 0.32f), play_glyph());
  if (name == i::kReplay) return button(face(0.92f, 0.48f, 0.12f), circle_arrow_glyph());
  if (name == i::kClose) return button(face(0.62f, 0.24f, 0.26f), close_glyph());
  if (name == i::kSettings) return button(face(0.36f, 0.44f, 0.58f), gear_glyph());
  if (name == i::kCredits) return button(face(0.22f, 0.52f, 0.78f), info_glyph());
  if (name == i::kRate) return button(face(0.88f, 0.32f, 0.56f), star(P(0.0f, -0.02f), 0.46f, 0.20f));
  if (name == i::kReset) return button(face(0.80f, 0.20f, 0.20f), circle_arrow_glyph());
  if (name == i::kOn) return button(face(0.16f, 0.66f, 0.32f), check_glyph());
  if (name == i::kOff) return button(kFaceOff, close_glyph(), kGlyphOff);
  if (name == i::kDisable) return button(kFaceOff, slash_glyph(), kGlyphOff);
  if (name == i::kNext) return {{next_glyph(), kGlyph}};
  if (name == i::kStar)
    return {{star(P(0.0f, -0.06f), 0.96f, 0.42f), kGoldDark}, {star(P(0.0f, -0.02f), 0.84f, 0.36f), kGold}};
  if (name == i::kStarEmpty) return {{star(P(0.0f, -0.04f), 0.92f, 0.40f), kEmptyStar}};
  // The ribbons come first so that the medal covers their points: they end at y 0.10, below the
  // dark disc's top at 0.34.
  if (name == i::kMedal)
    return {{triangle(P(-0.45f, 0.95f), P(-0.05f, 0.95f), P(-0.25f, 0.10f)), face(0.85f, 0.20f, 0.25f)},
            {triangle(P(0.05f, 0.95f), P(0.45f, 0.95f), P(0.25f, 0.10f)), face(0.20f, 0.40f, 0.85f)},
            {circle(P(0.0f, -0.28f), 0.62f), kGoldDark},
            {circle(P(0.0f, -0.28f), 0.52f), kGold},
            {star(P(0.0f, -0.30f), 0.34f, 0.15f), face(1.0f, 0.93f, 0.60f)}};
  if (name == i::kBulb)
    return {{circle(P(0.0f, 0.22f), 0.62f), face(1.0f, 0.86f, 0.25f)},
            {box(P(0.0f, -0.52f), P(0.30f, 0.20f), 0.08f), face(0.75f, 0.78f, 0.84f)},
            {box(P(0.0f, -0.82f), P(0.18f, 0.08f), 0.06f), face(0.55f, 0.58f, 0.64f)}};
  // A faint full ring marks the track, and over it lies a slightly wider white arc of 1.4π, or 252
  // degrees; the open part is what makes a turn visible.
  if (name == i::kLoading)
    return {{ring(P(0.0f), 0.72f, 0.10f), Colour(1.0f, 1.0f, 1.0f, 0.18f)},
            {arc(P(0.0f), 0.72f, 0.12f, 0.0f, 1.4f * kPi), kGlyph}};
  return {};
}

}  // namespace

IconPicture draw_level_icon(std::string_view name, int size) {
  IconPicture picture;
  picture.name = std::string(name);
  const std::vector<Layer> layers = layers_for(name);
  // Leaves before size is set, so an unknown name or a size of zero or less gives a picture with
  // its name, size 0 and no pixels.
  if (layers.empty() || size <= 0) return picture;
  picture.size = size;
  picture.pixels = paint(size, size, layers);
  return picture;
}

std::vector<IconPicture> draw_level_icons(int size) {
  std::vector<IconPicture> pictures;
  // Each name gets an entry, in the order of kAll, even when nothing could be drawn for it.
  for (std::string_view name : icons::kAll) pictures.push_back(draw_level_icon(name, size));
  return pictures;
}

}  // namespace game
