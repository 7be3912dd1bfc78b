// The board's tile kinds as the eye tells them apart, what each looks like in a palette, which
// kinds meet on the catalogue's boards, and the rule that says whether two neighbours can be told
// apart by a kind of eyes: by colour (ΔE ≥ 10 between their tops), or by a pattern or shape that
// one has and the other lacks, provided that pattern itself stands out (ΔE ≥ 10 from its ground).
#pragma once

#include "game/view/Palette.h"
#include "tools/colourcheck/ColourVision.h"

#include <array>
#include <optional>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

namespace game {
struct Level;
struct tls;
}  // namespace game

namespace colours {

inline constexpr float kEnoughDifference = 10.0f;

enum class TileLook {
  Ground,
  Stone,
  RaisedStone,
  Crate,
  ZadaStart,
  RevuStart,
  Meeting,
  SwitchOn,
  SwitchOff,
  LiftUp,
  LiftDown,
  Conveyor,
  DoubleConveyor,
  IdleConveyor,
  Robot,
};
inline constexpr std::size_t kTileLookCount = 15;
std::string_view look_name(TileLook look);

// The looks a tile of a level file takes on the board: one, or two for the lift and the switch,
// whose looks follow the lifts' state. None for an empty slot.
std::vector<TileLook> tile_looks(const game::tls& tile);

// A tile's top as the eye meets it: its ground colour, the colour of the mark printed on it (a
// pattern or symbol) with the share of the top the mark covers, and whether it stands raised.
enum class Mark {
  None,
  Tufts,
  Slabs,
  Planks,
  CircleArrow,
  SquareArrow,
  Ring,
  BarButton,
  RingButton,
  Stripes,
  Checks,
  Chevrons,
  ChevronsAndBar,
  Grid,
  Lights
};
struct Swatch {
  Rgb ground;
  Rgb ink;  // the mark's colour; unused when mark is None
  float coverage = 0.0f;
  Mark mark = Mark::None;
  bool raised = false;

  // The top's average colour, as a glance takes it in.
  Rgb average() const;
};

Rgb rgb_of(const platform::Colour& colour);
Swatch swatch(TileLook look, const game::LookColours& colours);

// The pairs of looks that stand side by side on at least one board (each pair once, the smaller
// look first), and the switch's and the lifts' two states, which follow each other on one tile.
std::set<std::pair<TileLook, TileLook>> neighbouring_looks(const std::vector<game::Level>& levels);

struct Verdict {
  float colour_difference = 0.0f;           // ΔE between the two tops' average colours
  std::optional<float> pattern_difference;  // the weaker mark's ΔE from its ground, when marks tell them apart
  bool shape_differs = false;               // one raised, the other not
  bool passes() const;
};
Verdict compare(const Swatch& x, const Swatch& y, Vision vision);
// Two looks of a palette side by side. The switch's two states stand on one tile and differ only
// in its button, so that pair compares the buttons: their faces and the signs on them.
Verdict compare_looks(TileLook x, TileLook y, const game::LookColours& colours, Vision vision);
// The switch button's face in one state, with its sign (a bar when on, a ring when off).
Swatch button_swatch(bool on, const game::LookColours& colours);

// The visions a palette is made for: every palette for normal sight, the red-green safe one for
// protanopia and deuteranopia too, the blue-yellow safe one for tritanopia, high contrast for all
// of them and for sight without any hue.
std::vector<Vision> served_visions(game::Palette palette);

}  // namespace colours
