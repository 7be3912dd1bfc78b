// The measures of how much of a puzzle a level is, read off its whole reachable game (StateGraph):
// how many boards it offers, how many of them are already lost, how many shortest wins there are,
// how far the win strays from the obvious walk, and how often a player swiping at random wins.
// docs/levels.md says why each one predicts how hard the level feels.
#pragma once

#include "game/rules/Board.h"
#include "game/rules/StateGraph.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace game::rules {

struct StatsOptions {
  std::size_t max_states = 4'000'000;  // boards explored at most; a bigger game is not measured
  int walks = 1000;                    // random players
  int walk_factor = 3;                 // each swipes this many times the optimum
  std::uint64_t seed = 20;             // of the random players' swipes
};

struct LevelStats {
  bool complete = false;  // every reachable board was explored (the measures below hold)
  int optimum = -1;       // fewest moves of a win; -1 when there is none
  std::size_t liveStates = 0;
  std::size_t deadEnds = 0;  // live boards from which no win can be reached any more
  double deadEndShare = 0.0;
  std::uint64_t shortestWins = 0;  // distinct swipe sequences of `optimum` moves that win
  int lowerBound = -1;             // naive_lower_bound
  int winningFirstMoves = 0;       // first swipes (of four) after which a win is still reachable
  double randomWinShare = 0.0;
  std::vector<MoveDir> shortestWin;  // one of the shortest wins (empty when there is none)
  // The longest run of moves of that win with no decision in them: every other swipe makes
  // someone fall or changes nothing (a walk down a corridor).
  int forcedRun = 0;
  std::size_t endlessSwipes = 0;  // swipes from live boards that never settle (a conveyor loop)
};

// Fewest swipes if nothing stood in the way: for the nearest pair of distinct meeting tiles, the
// longer of the two characters' walks (steps along the grid) to them. -1 without two meeting tiles.
int naive_lower_bound(const Board& board);

// Share of `walks` seeded random players that win within `swipes` swipes on the graph: each swipe
// is one of the four directions, uniformly; a swipe that loses is taken back (it still counts).
double random_win_share(const StateGraph& graph, int swipes, int walks, std::uint64_t seed);

// Every measure of a level (StatsOptions for the limits and the random players).
LevelStats level_stats(const Board& board, const StatsOptions& options = {});

}  // namespace game::rules
