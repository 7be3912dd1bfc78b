// Tile looks, their swatches and the rule that tells neighbours apart (see BoardColours.h).
#include "tools/colourcheck/BoardColours.h"

#include "game/state/EnumJson.h"
#include "game/state/Records.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace colours {

namespace {

// Turns level tiles into the looks they show, looks into colour swatches, and pairs of swatches
// into a verdict on whether a given vision can tell them apart. A tile's type and flags choose its
// looks, and a palette's colours fill the swatch of each look. Comparing two swatches then weighs
// their average colours, their visible marks and their height. Nothing here keeps state between
// calls. The names below are indexed by the enum's value, so their order must follow TileLook.
constexpr std::array<std::string_view, kTileLookCount> kLookNames{
    "ground",     "stone",   "raised stone", "crate",    "Zada's start",    "Revu's start",  "meeting", "switch on",
    "switch off", "lift up", "lift down",    "conveyor", "double conveyor", "idle conveyor", "robot"};

// A string shorter than the prefix simply fails to match, because substr cuts the count to what is
// there.
bool starts_with(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

// The board's grid cell of a tile (tiles stand on whole slots).
std::pair<int, int> cell(const game::tls& tile) {
  // Height is left out, so tiles at different heights over one x and z share a cell.
  return {static_cast<int>(std::lround(tile.pos.x)), static_cast<int>(std::lround(tile.pos.z))};
}

Swatch marked(const platform::Colour& ground, const platform::Colour& ink, float coverage, Mark mark,
              bool raised = false) {
  return {rgb_of(ground), rgb_of(ink), coverage, mark, raised};
}

// The mark as a kind of eyes can see it: one that does not stand out from its ground is no mark.
Mark visible_mark(const Swatch& s, Vision vision, float& difference) {
  // This return leaves difference unwritten, so callers must initialise it.
  if (s.mark == Mark::None) return Mark::None;
  difference = seen_difference(s.ground, s.ink, vision);
  return difference >= kEnoughDifference ? s.mark : Mark::None;
}

}  // namespace

std::string_view look_name(TileLook look) {
  return kLookNames[static_cast<std::size_t>(look)];
}

std::vector<TileLook> tile_looks(const game::tls& tile) {
  using game::TileType;
  const std::string_view name = game::enum_name(tile.type);
  // Tested before the type, so a tile with liftOn counts as a switch whatever its type. With two
  // looks the "on" or "up" state comes first; look_now in ColourCheck.cpp picks by that position.
  if (tile.liftOn) return {TileLook::SwitchOn, TileLook::SwitchOff};
  if (starts_with(name, "Start")) return {TileLook::ZadaStart};
  if (starts_with(name, "End")) return {TileLook::RevuStart};
  switch (tile.type) {
    case TileType::Lift:
      return {TileLook::LiftUp, TileLook::LiftDown};
    case TileType::Robot:
      return {TileLook::Robot};
    case TileType::Slot:
      return {};
    case TileType::Empty:
    case TileType::Empty2nd:
      // endPoint wins over still: a tile with both flags shows the meeting look, not stone.
      if (tile.endPoint) return {TileLook::Meeting};
      if (tile.still) return {tile.type == TileType::Empty2nd ? TileLook::RaisedStone : TileLook::Stone};
      return {tile.type == TileType::Empty2nd ? TileLook::Crate : TileLook::Ground};
    default:
      break;
  }
  if (starts_with(name, "BandaEmpty")) return {TileLook::IdleConveyor};
  if (starts_with(name, "BandaDos")) return {TileLook::DoubleConveyor};
  // Every type not caught above ends up here, so a new tile type is drawn as a plain conveyor
  // until it gets its own case.
  return {TileLook::Conveyor};
}

Rgb Swatch::average() const {
  // Coverage can be above zero without a mark: split in ColourCheck.cpp drops a faint mark but
  // keeps its measured share. With a mark covering 0.32, the average is 0.68 of the ground plus
  // 0.32 of the ink.
  const float m = mark == Mark::None ? 0.0f : coverage;
  return {ground.r * (1.0f - m) + ink.r * m, ground.g * (1.0f - m) + ink.g * m, ground.b * (1.0f - m) + ink.b * m};
}

Rgb rgb_of(const platform::Colour& colour) {
  return {colour.r, colour.g, colour.b};
}

// The shares of the top each mark covers, measured on the pictures the looks paint (64 × 64).
Swatch swatch(TileLook look, const game::LookColours& c) {
  switch (look) {
    case TileLook::Ground:
      return marked(c.grass, c.tuft, 0.06f, Mark::Tufts);
    case TileLook::Stone:
      return marked(c.stone, c.stone * 0.85f, 0.12f, Mark::Slabs);
    case TileLook::RaisedStone:
      return marked(c.stone, c.stone * 0.85f, 0.12f, Mark::Slabs, true);
    case TileLook::Crate:
      return marked(c.crate, c.plank, 0.32f, Mark::Planks, true);
    case TileLook::ZadaStart:
      return marked(c.stone, c.zadaMark, 0.14f, Mark::CircleArrow);
    case TileLook::RevuStart:
      return marked(c.stone, c.revuMark, 0.15f, Mark::SquareArrow);
    case TileLook::Meeting:
      return marked(c.meetTop, c.meetRing, 0.24f, Mark::Ring);
    case TileLook::SwitchOn:
      return marked(c.switchTop, c.buttonOn, 0.14f, Mark::BarButton);
    case TileLook::SwitchOff:
      return marked(c.switchTop, c.buttonOff, 0.14f, Mark::RingButton);
    case TileLook::LiftUp:
      return marked(c.liftOnA, c.liftOnB, 0.5f, Mark::Stripes, true);
    case TileLook::LiftDown:
      return marked(c.liftOffA, c.liftOffB, 0.5f, Mark::Checks);
    case TileLook::Conveyor:
      return marked(c.belt, c.chevron, 0.22f, Mark::Chevrons);
    case TileLook::DoubleConveyor:
      return marked(c.belt, c.chevron, 0.24f, Mark::ChevronsAndBar);
    case TileLook::IdleConveyor:
      return marked(c.rollerGap, c.rollerLine, 0.36f, Mark::Grid);
    case TileLook::Robot:
      return marked(c.robotBody, c.robotLight, 0.05f, Mark::Lights, true);
  }
  return {};
}

std::set<std::pair<TileLook, TileLook>> neighbouring_looks(const std::vector<game::Level>& levels) {
  std::set<std::pair<TileLook, TileLook>> pairs;
  const auto add = [&pairs](TileLook a, TileLook b) {
    // minmax returns references to a and b; insert copies them while both are still alive.
    if (a != b) pairs.insert(std::minmax(a, b));
  };
  for (const game::Level& level : levels) {
    std::map<std::pair<int, int>, std::vector<TileLook>> board;
    for (const game::tls& tile : level.tiles) {
      std::vector<TileLook> looks = tile_looks(tile);
      // The two states never lie side by side on one tile, yet they must be told apart, so they
      // are paired even without a neighbour.
      if (looks.size() == 2) add(looks[0], looks[1]);
      auto& at = board[cell(tile)];
      // Appended rather than assigned, since several tiles may fall in the same cell.
      at.insert(at.end(), looks.begin(), looks.end());
    }
    for (const auto& [where, looks] : board)
      for (const auto& [dx, dz] : {std::pair{1, 0}, std::pair{0, 1}}) {
        // Looking only towards +x and +z finds each adjacent pair of cells once: (2,3) and (3,3)
        // meet when (2,3) is visited. Diagonal cells do not count as neighbours.
        const auto next = board.find({where.first + dx, where.second + dz});
        if (next == board.end()) continue;
        for (TileLook a : looks)
          for (TileLook b : next->second) add(a, b);
      }
  }
  return pairs;
}

bool Verdict::passes() const {
  // The presence of pattern_difference is enough, because compare sets it only from marks that
  // already reached the threshold.
  return colour_difference >= kEnoughDifference || pattern_difference.has_value() || shape_differs;
}

Verdict compare(const Swatch& x, const Swatch& y, Vision vision) {
  Verdict v;
  v.colour_difference = seen_difference(x.average(), y.average(), vision);
  v.shape_differs = x.raised != y.raised;
  float dx = 0.0f, dy = 0.0f;
  const Mark mx = visible_mark(x, vision, dx);
  const Mark my = visible_mark(y, vision, dy);
  // Only the kind of mark counts, not its ink. If x's tufts reach 6 and y's ring 25, the tufts
  // count as no mark and the result is 25; two visible tufts give no pattern difference. Stone
  // beside raised stone has equal colours and marks, so only the shape separates them.
  if (mx != my) {
    if (mx == Mark::None)
      v.pattern_difference = dy;
    else if (my == Mark::None)
      v.pattern_difference = dx;
    else
      v.pattern_difference = std::min(dx, dy);
  }
  return v;
}

Swatch button_swatch(bool on, const game::LookColours& c) {
  return on ? marked(c.buttonOn, c.buttonSymbol, 0.12f, Mark::BarButton)
            : marked(c.buttonOff, c.buttonSymbol, 0.18f, Mark::RingButton);
}

Verdict compare_looks(TileLook x, TileLook y, const game::LookColours& c, Vision vision) {
  // Sorting both sides makes the test independent of argument order. The right-hand minmax refers
  // to temporaries, so the comparison has to finish within this one expression.
  const bool switch_states = std::minmax(x, y) == std::minmax(TileLook::SwitchOn, TileLook::SwitchOff);
  if (switch_states) return compare(button_swatch(true, c), button_swatch(false, c), vision);
  return compare(swatch(x, c), swatch(y, c), vision);
}

// ColourCheck.cpp counts a failing pair towards its exit status only for visions in this list, so
// adding one makes the check stricter.
std::vector<Vision> served_visions(game::Palette palette) {
  switch (palette) {
    case game::Palette::Default:
      return {Vision::Normal};
    case game::Palette::RedGreenSafe:
      return {Vision::Normal, Vision::Protanopia, Vision::Deuteranopia};
    case game::Palette::BlueYellowSafe:
      return {Vision::Normal, Vision::Tritanopia};
    case game::Palette::HighContrast:
      return {kVisions.begin(), kVisions.end()};
  }
  return {Vision::Normal};
}

}  // namespace colours
