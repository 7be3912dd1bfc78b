// Random boards, mutations and the search for levels with a unique, interesting shortest win.
#pragma once

#include "game/rules/Board.h"
#include "game/rules/Solver.h"
#include "game/state/Records.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game::rules {

// The ideas a board may use; a generated level's shortest win uses every idea asked for.
struct Kinds {
  bool push = false;      // loose raised tiles to push (and drop)
  bool still = false;     // fixed raised tiles (walls)
  bool conveyor = false;  // conveyor tiles
  bool lift = false;      // lifts, a lift switch, the second floor and stepping down

  bool operator==(const Kinds&) const = default;
};

// "push,still,conveyor,lift" (any subset; empty for none); false with `error` on an unknown name.
bool parse_kinds(std::string_view text, Kinds& kinds, std::string& error);
std::string kinds_text(const Kinds& kinds);
// Every idea of `wanted` is in `used`.
bool covers(const Kinds& used, const Kinds& wanted);

struct GeneratorOptions {
  std::uint64_t seed = 1;
  Kinds kinds;
  int min_moves = 3;
  int max_moves = 12;
  int min_side = 3;
  int max_side = 6;
  int attempts = 400;                // random boards tried per level wanted
  int mutations = 60;                // mutations tried on each board
  std::size_t max_states = 400'000;  // search limit per candidate
};

// Which ideas a winning path really uses, replayed on the rules model.
Kinds kinds_used(const Level& level, const std::vector<MoveDir>& path);

// A random board (no hints) for `options`, the same for the same seed and index.
Level random_board(const GeneratorOptions& options, int index);

struct Generated {
  Level level;  // tiles and hints (the shortest win)
  SolveResult solution;
};

// A natural win a few moves longer than the optimum: a first move that is not the best, then the
// shortest win from there; its length lies in [optimum + extra_min, optimum + extra_max]. Every
// move of it counts. Empty when no first move gives such a length.
std::vector<MoveDir> longer_solution(const Board& board, int optimum, int extra_min, int extra_max,
                                     std::size_t max_states);

// Up to `count` levels whose shortest win is unique, lies within [min_moves, max_moves] and uses
// every kind asked for; deterministic for a seed.
std::vector<Generated> generate_levels(const GeneratorOptions& options, int count);

}  // namespace game::rules
