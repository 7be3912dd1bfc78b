// Boards being made: random grids for a set of ideas, single-slot edits, and the grid as a level.
#include "game/rules/BoardGrid.h"

#include "game/rules/Board.h"
#include "game/rules/BoardText.h"

namespace game::rules {
namespace {

// Makes random boards and changes them slot by slot, as rows of text with two characters a slot:
// the ground code, then the second-floor code. random_grid scatters the ground and then places the
// special codes that the wanted kinds call for, while mutate redraws one floor of one slot.
// Neither promises a board that keeps the rules, so grid_level is the step that parses the result
// and rejects what cannot be built. Random choices come from the caller's generator in code order,
// so adding or moving a draw shifts those after it.
constexpr double kGroundShare = 0.8;
constexpr char kConveyors[] = {'^', 'v', '<', '>'};

// A random slot whose ground is one of `from`.
bool pick(Rng& rng, Grid& g, std::string_view from, int& x, int& z) {
  // Gives up after 64 draws, so it can fail even when a matching slot exists. On false, x and z
  // hold the last miss and must not be used.
  for (int tries = 0; tries < 64; ++tries) {
    x = rng.range(0, grid_width(g) - 1);
    z = rng.range(0, grid_depth(g) - 1);
    if (from.find(ground(g, x, z)) != std::string_view::npos) return true;
  }
  return false;
}

// May place nothing, when no slot is found or the second floor is taken, and does not retry. The
// counts in random_grid are therefore upper limits.
void place(Rng& rng, Grid& g, std::string_view from, char code, bool on_second) {
  int x = 0, z = 0;
  if (!pick(rng, g, from, x, z)) return;
  if (on_second) {
    if (second(g, x, z) == ' ' && ground(g, x, z) != 'Z' && ground(g, x, z) != 'R') second(g, x, z) = code;
  } else {
    ground(g, x, z) = code;
  }
}

}  // namespace

// Taken from the first row, so all rows must have the same length.
int grid_width(const Grid& g) {
  return g.empty() ? 0 : static_cast<int>(g[0].size() / 2);
}
int grid_depth(const Grid& g) {
  return static_cast<int>(g.size());
}
// Slot x = 3 has its ground at character 6 and its second floor at 7. There is no range check, and
// the reference lasts only while the row is not resized.
char& ground(Grid& g, int x, int z) {
  return g[static_cast<std::size_t>(z)][static_cast<std::size_t>(2 * x)];
}
char& second(Grid& g, int x, int z) {
  return g[static_cast<std::size_t>(z)][static_cast<std::size_t>(2 * x + 1)];
}
char ground(const Grid& g, int x, int z) {
  return g[static_cast<std::size_t>(z)][static_cast<std::size_t>(2 * x)];
}
char second(const Grid& g, int x, int z) {
  return g[static_cast<std::size_t>(z)][static_cast<std::size_t>(2 * x + 1)];
}

std::string grid_text(const Grid& g) {
  std::string out;
  for (const std::string& row : g) out += row + "\n";
  return out;
}

// Floors count separately: 'o' with 'b' above is two tiles, '.' with 'b' above is one.
int grid_tiles(const Grid& g) {
  int tiles = 0;
  for (int z = 0; z < grid_depth(g); ++z)
    for (int x = 0; x < grid_width(g); ++x) tiles += (ground(g, x, z) != '.') + (second(g, x, z) != ' ');
  return tiles;
}

Grid random_grid(const Kinds& kinds, int min_side, int max_side, Rng& rng) {
  const int width = rng.range(min_side, max_side), depth = rng.range(min_side, max_side);
  Grid g(static_cast<std::size_t>(depth), std::string(static_cast<std::size_t>(2 * width), ' '));
  for (int z = 0; z < depth; ++z)
    for (int x = 0; x < width; ++x) ground(g, x, z) = rng.chance(kGroundShare) ? 'o' : '.';
  // Later ground codes go only onto 'o' or '.', so none of them can overwrite this one or each
  // other.
  place(rng, g, "o.", 'Z', false);
  place(rng, g, "o.", 'R', false);
  const int meetings = rng.range(2, 3);
  for (int i = 0; i < meetings; ++i) place(rng, g, "o.", '*', false);
  if (kinds.conveyor)
    for (int i = rng.range(1, 4); i > 0; --i) place(rng, g, "o.", kConveyors[rng.range(0, 3)], false);
  if (kinds.lift) {
    // The loop's initialiser draws the count once; counting down avoids a fresh draw on each pass.
    for (int i = rng.range(1, 2); i > 0; --i) place(rng, g, "o.", 'L', false);
    place(rng, g, "o.", 's', false);
    for (int i = rng.range(0, 3); i > 0; --i) place(rng, g, "o.*", 'B', true);
    if (rng.chance(0.5)) place(rng, g, ".o", 'E', true);
  }
  if (kinds.push)
    for (int i = rng.range(1, 3); i > 0; --i) place(rng, g, "o.*", 'b', true);
  if (kinds.still)
    for (int i = rng.range(1, 4); i > 0; --i) place(rng, g, "o.*", 'B', true);
  return g;
}

void mutate(const Kinds& kinds, Rng& rng, Grid& g) {
  const int x = rng.range(0, grid_width(g) - 1), z = rng.range(0, grid_depth(g) - 1);
  char& gr = ground(g, x, z);
  // These two codes are kept and never offered below, so a mutation neither loses nor duplicates
  // them.
  if (gr == 'Z' || gr == 'R') return;
  std::string grounds = "o.*";
  std::string seconds = " ";
  if (kinds.conveyor) grounds += "^v<>";
  if (kinds.lift) {
    grounds += "L";
    seconds += "BE";
  }
  if (kinds.push) seconds += "b";
  if (kinds.still) seconds += "B";
  // With only the blank in `seconds` there is nothing to raise, so the ground is changed.
  // Otherwise the blank lets a mutation clear a raised tile. The draw may also pick the code
  // already there.
  if (rng.chance(0.5) || seconds.size() == 1)
    gr = grounds[static_cast<std::size_t>(rng.range(0, static_cast<int>(grounds.size()) - 1))];
  else
    second(g, x, z) = seconds[static_cast<std::size_t>(rng.range(0, static_cast<int>(seconds.size()) - 1))];
}

std::optional<Level> grid_level(const Grid& g) {
  auto level = level_from_text(grid_text(g));
  // The built board is thrown away; building it is the test that the level keeps the rules.
  if (!level || !build_board(*level)) return std::nullopt;
  return level;
}

}  // namespace game::rules
