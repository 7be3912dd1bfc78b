// Painting boards back to front.
#include "tools/showcase/BoardArt.h"

#include "game/state/DirectionTable.h"
#include "game/view/Looks.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace showcase {
namespace {

using game::TileType;

// An isometric view: 0.866 and 0.5 are the cosine and sine of 30 degrees. A step along x goes
// right and down the screen, a step along z left and down.
constexpr float kIsoX = 0.866f;  // screen x per unit of (x − z)
constexpr float kIsoY = 0.5f;    // screen y per unit of (x + z)
constexpr float kRise = 1.0f;    // screen y per unit of height
constexpr float kTileDepth = 0.5f;
constexpr float kFigureHeight = 0.8f;

const Rgba kGround{0.56f, 0.80f, 0.46f};
const Rgba kRaised{0.46f, 0.66f, 0.96f};
const Rgba kStill{0.55f, 0.58f, 0.66f};
const Rgba kMeeting{1.0f, 0.83f, 0.36f};
const Rgba kLift{0.70f, 0.52f, 0.92f};
const Rgba kBelt{0.36f, 0.38f, 0.44f};
const Rgba kArrow{0.95f, 0.80f, 0.30f};
const Rgba kSwitch{0.92f, 0.30f, 0.30f};
const Rgba kStar{1.0f, 0.92f, 0.30f};
const Rgba kEyeWhite{1.0f, 1.0f, 1.0f};
const Rgba kPupil{0.12f, 0.12f, 0.18f};

Rgba rgba(const platform::Colour& c) {
  return {c.r, c.g, c.b, c.a};
}

bool is_belt(TileType t) {
  return game::conveyor_direction(t) != game::MoveDir::None;
}

// The first match wins, so a meeting tile keeps its colour even when it is a lift or a belt.
// Height is judged by the tile's own position, not the current lift, so a tile keeps its colour
// while it moves.
Rgba top_colour(const game::tls& t) {
  if (t.endPoint) return kMeeting;
  if (t.type == TileType::Lift) return kLift;
  if (is_belt(t.type)) return kBelt;
  if (t.still) return kStill;
  return t.pos.y >= 0.25f ? kRaised : kGround;
}

// Paints one block from its sides to its top and then what lies on it, each part over the one
// before. The lift moves the whole block with its markings.
void draw_tile(Raster& r, const View& v, const game::tls& t, float lift) {
  const platform::Vec3 c = t.pos + platform::Vec3(0.0f, lift, 0.0f);
  const float top = c.y, bottom = c.y - kTileDepth;
  // Takes x and z relative to the tile's centre but y as an absolute height.
  const auto at = [&](float x, float y, float z) { return project(v, {c.x + x, y, c.z + z}); };
  const Rgba colour = top_colour(t);
  // The two faces towards the viewer (+x and +z), then the top.
  r.polygon({at(0.5f, top, -0.5f), at(0.5f, top, 0.5f), at(0.5f, bottom, 0.5f), at(0.5f, bottom, -0.5f)},
            shade(colour, 0.72f));
  r.polygon({at(-0.5f, top, 0.5f), at(0.5f, top, 0.5f), at(0.5f, bottom, 0.5f), at(-0.5f, bottom, 0.5f)},
            shade(colour, 0.58f));
  r.polygon({at(-0.5f, top, -0.5f), at(0.5f, top, -0.5f), at(0.5f, top, 0.5f), at(-0.5f, top, 0.5f)}, colour);
  // A bevel line of light along the top.
  r.polygon({at(-0.46f, top, -0.46f), at(0.46f, top, -0.46f), at(0.46f, top, -0.40f), at(-0.46f, top, -0.40f)},
            shade(colour, 1.15f));

  if (const game::MoveDir dir = game::conveyor_direction(t.type); dir != game::MoveDir::None) {
    const platform::Vec3 f = game::kBoardStep.at(dir, platform::Vec3(0.0f));
    // The direction turned a quarter in the board's plane, to give the arrow its width: (1, 0, 0)
    // gives (0, 0, 1).
    const platform::Vec3 s{-f.z, 0.0f, f.x};
    // Two arrowheads, one behind the other: the tips lie at 0 and 0.34 along the direction. The
    // fourth corner, 0.08 ahead of the base, cuts the notch in the back.
    for (float k : {-0.22f, 0.12f}) {
      const platform::Vec3 tip = f * (k + 0.22f), base = f * k;
      r.polygon(
          {at(base.x + s.x * 0.25f, top, base.z + s.z * 0.25f), at(tip.x, top, tip.z),
           at(base.x - s.x * 0.25f, top, base.z - s.z * 0.25f), at(base.x + f.x * 0.08f, top, base.z + f.z * 0.08f)},
          kArrow);
    }
  }
  if (t.liftOn) {
    const Point p = project(v, {c.x, top, c.z});
    r.ellipse(p, v.scale * 0.26f, v.scale * 0.15f, shade(kSwitch, 0.6f));
    r.ellipse({p.x, p.y - v.scale * 0.05f}, v.scale * 0.22f, v.scale * 0.12f, kSwitch);
  }
  if (t.hasStar) {
    const Point p = project(v, {c.x, top + 0.45f, c.z});
    std::vector<Point> star;
    for (int i = 0; i < 10; ++i) {
      // Ten points, 36 degrees apart, alternate between the outer and the inner radius. Screen y
      // grows downwards, so the start at -90 degrees points up; point 5 is an inner one, straight
      // down.
      const float a = -1.5708f + 3.14159f * static_cast<float>(i) / 5.0f;
      const float rad = v.scale * (i % 2 == 0 ? 0.26f : 0.11f);
      star.push_back({p.x + rad * std::cos(a), p.y + rad * std::sin(a)});
    }
    r.polygon(star, kStar);
  }
}

// A rectangle with rounded corners, as a polygon (screen pixels).
std::vector<Point> rounded_rect(Point centre, float half_w, float half_h, float radius) {
  constexpr int kArcPoints = 5;
  std::vector<Point> out;
  // The order must match the arcs below: corner c gets the quarter turn from c × 90 degrees, so
  // corner 0, at positive x and y, runs from 0 to 90. The radius must not exceed either half side.
  const Point corners[] = {{half_w - radius, half_h - radius},
                           {-(half_w - radius), half_h - radius},
                           {-(half_w - radius), -(half_h - radius)},
                           {half_w - radius, -(half_h - radius)}};
  for (int c = 0; c < 4; ++c)
    for (int i = 0; i <= kArcPoints; ++i) {
      const float a = (static_cast<float>(c) + static_cast<float>(i) / kArcPoints) * 1.5708f;
      out.push_back({centre.x + corners[c].x + radius * std::cos(a), centre.y + corners[c].y + radius * std::sin(a)});
    }
  return out;
}

// The figures as the game draws them (game/view/Looks): Zada a round orange body with big eyes and
// a leaf on top, Revu a teal block with a visor face and an antenna. `at(height)` is the screen
// point that many units over the feet; sizes are in units, scaled like the board.
void draw_figure(Raster& r, const View& v, const Figure& f) {
  const auto faded = [&](Rgba c) {
    c.a *= f.alpha;
    return c;
  };
  // A squashed figure gets wider as it gets lower: 0.64 of the height gives 1 / 0.8 = 1.25 times
  // the width. The floor of 0.3 limits the widening to about 1.83 and keeps a squash of zero from
  // dividing by zero.
  const float sy = f.squash, sx = 1.0f / std::sqrt(std::max(0.3f, f.squash));
  const Point feet = project(v, f.feet);
  // Heights are scaled from the feet, so squashing leaves the figure standing on its spot.
  const auto at = [&](float across, float height) {
    return Point{feet.x + across * sx * v.scale, feet.y - height * sy * kRise * v.scale};
  };
  const float u = v.scale;
  r.ellipse(feet, u * 0.3f * sx, u * 0.13f, faded({0.0f, 0.0f, 0.0f, 0.25f}));  // shadow
  const auto eyes = [&](float height, float apart, float white_w, float white_h, float pupil_w, float pupil_h) {
    for (float side : {-1.0f, 1.0f}) {
      const Point e = at(side * apart, height);
      // Happy eyes are thin arches, the same for both characters, and replace whites and pupils.
      if (f.happy) {
        r.polygon({{e.x - u * 0.06f, e.y}, {e.x, e.y - u * 0.05f}, {e.x + u * 0.06f, e.y}, {e.x, e.y - u * 0.02f}},
                  faded(kPupil));
        continue;
      }
      // A white width of 0 leaves the whites out, for the face whose pupils sit on a light visor.
      if (white_w > 0.0f) r.ellipse(e, u * white_w * sx, u * white_h * sy, faded(kEyeWhite));
      r.ellipse({e.x + u * 0.012f, e.y}, u * pupil_w * sx, u * pupil_h * sy, faded(kPupil));
    }
  };
  if (f.who == game::PlayerType::Zada) {
    const Rgba body = rgba(game::kZadaColour);
    r.ellipse(at(0.0f, 0.3f), u * 0.26f * sx, u * 0.25f * sy, faded(shade(body, 0.8f)));
    // The lighter body is smaller and set up and to the left, which leaves a shaded rim at the
    // lower right.
    r.ellipse(at(-0.03f, 0.32f), u * 0.22f * sx, u * 0.21f * sy, faded(body));
    r.polygon({at(-0.012f, 0.5f), at(0.012f, 0.5f), at(0.012f, 0.58f), at(-0.012f, 0.58f)}, faded(rgba(game::kEarth)));
    r.ellipse(at(0.05f, 0.6f), u * 0.09f * sx, u * 0.035f * sy, faded(rgba(game::kGrass)));
    eyes(0.36f, 0.09f, 0.07f, 0.085f, 0.035f, 0.045f);
  } else {
    const Rgba body = rgba(game::kRevuColour);
    // The antenna comes before the body, which then covers its lower end: the rod starts at 0.54,
    // the body reaches 0.3 + 0.26 = 0.56.
    r.polygon({at(-0.012f, 0.54f), at(0.012f, 0.54f), at(0.012f, 0.7f), at(-0.012f, 0.7f)}, faded(rgba(game::kMetal)));
    r.ellipse(at(0.0f, 0.72f), u * 0.045f, u * 0.045f, faded({1.0f, 0.85f, 0.1f, 1.0f}));
    r.polygon(rounded_rect(at(0.0f, 0.3f), u * 0.2f * sx, u * 0.26f * sy, u * 0.08f), faded(shade(body, 0.8f)));
    r.polygon(rounded_rect(at(-0.02f, 0.32f), u * 0.17f * sx, u * 0.23f * sy, u * 0.07f), faded(body));
    r.polygon(rounded_rect(at(0.0f, 0.42f), u * 0.15f * sx, u * 0.07f * sy, u * 0.02f),
              faded({0.9f, 0.95f, 0.9f, 1.0f}));
    eyes(0.42f, 0.06f, 0.0f, 0.0f, 0.028f, 0.036f);
  }
}

}  // namespace

// Height is subtracted because screen y grows downwards. With the centre at (0, 0) and scale 60,
// (1, 0, 0) lands at about (52, 30) and (0, 1, 0) at (0, -60).
Point project(const View& v, const platform::Vec3& p) {
  return {v.centre.x + (p.x - p.z) * kIsoX * v.scale,
          v.centre.y + (p.x + p.z) * kIsoY * v.scale - p.y * kRise * v.scale};
}

// Measures the board at scale 1 and then scales and centres that box. One tile at the origin spans
// 1.732 by 2.6 units (y from -1.6 to 1.0); in 400 × 300 with margin 20 the height limits the scale
// to 260 / 2.6 = 100, and the centre goes to (200, 180).
View fit_view(const std::vector<game::tls>& tiles, int w, int h, float margin) {
  float min_x = std::numeric_limits<float>::max(), max_x = -min_x, min_y = min_x, max_y = -min_x;
  View unit{{0.0f, 0.0f}, 1.0f};
  for (const game::tls& t : tiles) {
    if (t.type == TileType::Slot) continue;
    for (float dx : {-0.5f, 0.5f})
      for (float dz : {-0.5f, 0.5f})
        for (float dy : {-kTileDepth, kFigureHeight + 0.3f}) {
          const Point p = project(unit, {t.pos.x + dx, t.pos.y + dy, t.pos.z + dz});
          min_x = std::min(min_x, p.x), max_x = std::max(max_x, p.x);
          min_y = std::min(min_y, p.y), max_y = std::max(max_y, p.y);
        }
  }
  // The limits are still crossed when no tile was measured; a fixed view then avoids a scale
  // worked out from them.
  if (min_x > max_x) return {{w / 2.0f, h / 2.0f}, 60.0f};
  const float scale = std::min((static_cast<float>(w) - 2 * margin) / (max_x - min_x),
                               (static_cast<float>(h) - 2 * margin) / (max_y - min_y));
  View v;
  v.scale = scale;
  v.centre = {static_cast<float>(w) / 2.0f - (min_x + max_x) / 2.0f * scale,
              static_cast<float>(h) / 2.0f - (min_y + max_y) / 2.0f * scale};
  return v;
}

// Painter's order: tiles and figures go into one list, sorted from far to near, so nearer ones
// cover those behind.
void draw_board(Raster& r, const View& v, const std::vector<game::tls>& tiles, const std::vector<Figure>& figures,
                const std::vector<float>& lift) {
  struct Item {
    float depth;
    int tile = -1;
    int figure = -1;
  };
  std::vector<Item> items;
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    const game::tls& t = tiles[i];
    if (t.type == TileType::Slot) continue;
    // x + z grows towards the viewer. The index into the tiles is kept, because slots are skipped
    // and the lifts are looked up by it.
    items.push_back({t.pos.x + t.pos.z + t.pos.y * 0.5f, static_cast<int>(i), -1});
  }
  for (std::size_t i = 0; i < figures.size(); ++i) {
    const platform::Vec3& p = figures[i].feet;
    // Just in front of the tile it stands on, behind the next row.
    items.push_back({std::round(p.x) + std::round(p.z) + 0.45f + std::max(0.0f, p.y) * 0.5f, -1, static_cast<int>(i)});
  }
  // Stable, so items of equal depth keep their order in the list and overlap the same way in each
  // picture.
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.depth < b.depth; });
  for (const Item& item : items) {
    if (item.tile >= 0) {
      const auto i = static_cast<std::size_t>(item.tile);
      // The lift list may be shorter than the tiles, or empty; tiles beyond its end are drawn at
      // rest.
      draw_tile(r, v, tiles[i], i < lift.size() ? lift[i] : 0.0f);
    } else {
      draw_figure(r, v, figures[static_cast<std::size_t>(item.figure)]);
    }
  }
}

}  // namespace showcase
