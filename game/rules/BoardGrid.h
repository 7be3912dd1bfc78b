// Boards being made, in the board-text form (BoardText.h) as a grid of two-character slots: random
// boards for a set of ideas and the random edits that the generators' searches try.
#pragma once

#include "game/rules/Generator.h"
#include "game/state/Records.h"

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace game::rules {

// The generators' one random source: a seeded engine, so a seed makes the same boards everywhere.
struct Rng {
  std::mt19937_64 engine;
  int range(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(engine); }
  bool chance(double p) { return std::uniform_real_distribution<double>(0.0, 1.0)(engine) < p; }
};

// One string per row, far row first, two characters per slot (ground, then second floor).
using Grid = std::vector<std::string>;

int grid_width(const Grid& g);
int grid_depth(const Grid& g);
char& ground(Grid& g, int x, int z);
char& second(Grid& g, int x, int z);
char ground(const Grid& g, int x, int z);
char second(const Grid& g, int x, int z);
std::string grid_text(const Grid& g);
// Tiles the grid builds (a slot with a ground and a raised tile counts two).
int grid_tiles(const Grid& g);

// A random board using the ideas of `kinds`, its sides within [min_side, max_side].
Grid random_grid(const Kinds& kinds, int min_side, int max_side, Rng& rng);
// One random change of one slot's ground or second floor; the start tiles stay.
void mutate(const Kinds& kinds, Rng& rng, Grid& g);
// The grid as a level, when its text reads and the rules can build its board.
std::optional<Level> grid_level(const Grid& g);

}  // namespace game::rules
