// Breadth-first search over boards at rest for the shortest winning swipe sequence.
#pragma once

#include "game/rules/Board.h"
#include "game/rules/State.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace game::rules {

enum class SolveStatus : std::uint8_t {
  Solved,      // `path` is a shortest win
  Unsolvable,  // every reachable board was explored and none wins
  Unproven,    // the state limit was reached first
};

struct SolveLimits {
  std::size_t max_states = 20'000'000;
  // Stop at this depth without a win (reported as Unproven); 0 for no bound.
  int max_depth = 0;
  // Go on past the first win and explore every reachable board (to look for hazards).
  bool explore_all = false;
};

struct SolveResult {
  SolveStatus status = SolveStatus::Unsolvable;
  std::vector<MoveDir> path;  // one shortest win (Solved)
  int optimum = -1;           // its length
  // Number of shortest wins, counted up to 2 (so 1 means the shortest solution is unique).
  int shortest_count = 0;
  std::size_t states = 0;     // distinct boards at rest stored
  std::size_t expanded = 0;   // boards whose four swipes were played
  std::size_t swipes = 0;     // swipes played
  std::size_t dead_ends = 0;  // swipes that lost, never settled or left the board off its slots
  std::size_t endless = 0;    // of them, swipes that never settled (a conveyor loop)
  std::size_t bytes = 0;      // memory held by the search at its end
};

// Searches from `start` (a board at rest, e.g. start_state(board); its move count does not
// matter) for the fewest swipes after which the characters have met and neither fell. A start
// where the level is already over has no win.
SolveResult solve(const Board& board, const State& start, const SolveLimits& limits = {});

// Explores every board reachable from the start (wins end a path, as in the game) and counts the
// swipes that never settle: a level where one can be reached traps the player in an endless ride.
std::size_t reachable_endless_swipes(const Board& board, std::size_t max_states);

// Name of a status for tables and JSON: "solved", "unsolvable", "unproven".
const char* status_name(SolveStatus status);

}  // namespace game::rules
