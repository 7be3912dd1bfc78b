// The generator that searches for depth: random small boards edited slot by slot until their whole
// reachable game meets targets for the level measures (LevelStats.h), seeded and deterministic.
#pragma once

#include "game/rules/Generator.h"
#include "game/rules/LevelStats.h"
#include "game/state/Records.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game::rules {

// What a level must offer, measured on its whole reachable game.
struct LevelTargets {
  Kinds kinds;    // ideas the level cannot do without (taken away, no win as short is left)
  Kinds opening;  // ideas that Zada shows in the shortest win's first move (her pushes, rides)
  int min_moves = 2;
  int max_moves = 4;
  int min_side = 3;  // the board's grid, in slots
  int max_side = 4;
  int max_tiles = 25;              // tiles built (a raised tile over a floor counts two)
  int max_meetings = 3;            // meeting tiles
  bool detour = false;             // a slot for a hint pick-up beside Zada's start (detour_pickup)
  bool keep_tiles = false;         // no loose tile drops on the way of the shortest win
  int max_forced_run = -1;         // moves in a row of the shortest win with no decision (-1: any)
  std::vector<std::string> avoid;  // levels (level_signature) it must not repeat
  std::size_t min_live = 0;
  double min_dead_share = 0.0;
  double min_random_share = 0.0;
  double max_random_share = 1.0;
  std::size_t max_states = 400'000;  // a game larger than this is not taken
};

struct SearchOptions {
  std::uint64_t seed = 1;
  int restarts = 60;  // random boards to start from
  int steps = 600;    // edits tried on each
  StatsOptions stats;
};

struct Found {
  Level level;  // tiles and hints (the shortest win)
  LevelStats stats;
  double miss = 0.0;  // 0 when every target is met (target_miss)
};

// What the measures do not tell of a board.
struct BoardFacts {
  Kinds used;            // of the ideas asked for, those it cannot do without
  Kinds opening;         // the ideas Zada shows in its shortest win's first move
  bool drops = false;    // a loose tile drops on the way of the shortest win
  bool repeats = false;  // it repeats one of the levels to avoid
  int tiles = 0;
  int meetings = 0;
  bool detour = false;  // detour_pickup finds a slot
};

// How far a board misses its targets: 0 when it meets them all, more the further it is (a board
// with no win or too large a game the most).
double target_miss(const LevelStats& stats, const BoardFacts& facts, const LevelTargets& targets);

// A slot beside Zada's start for a hint pick-up: a swipe there and its opposite bring the board
// back as it was, the stored solution still wins after them, and it passes by neither character's
// way. Nothing when no neighbour does.
std::optional<platform::Vec3> detour_pickup(const Level& level);

// What makes two levels the same puzzle: the shortest win and the size of the game, live boards
// and dead ends (a board with a tile more that nothing meets plays as the one without it).
std::string level_signature(const Level& level, const LevelStats& stats);

// Searches for a board that meets every target, then takes away every tile it can do without; the
// nearest board found when none does (its miss above 0), or nothing when no board with a win came
// up at all. Raised tiles stand only over plain floor or over nothing.
std::optional<Found> search_level(const LevelTargets& targets, const SearchOptions& options);

}  // namespace game::rules
