// The level measures on the reachable game: dead ends by a backward walk from the wins, shortest
// wins by counting paths level by level, random players walked on the graph itself.
#include "game/rules/LevelStats.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <random>
#include <vector>

namespace game::rules {
namespace {

constexpr std::uint64_t kSaturated = std::numeric_limits<std::uint64_t>::max();

std::uint64_t add_saturating(std::uint64_t a, std::uint64_t b) {
  return a > kSaturated - b ? kSaturated : a + b;
}

std::uint64_t times_saturating(std::uint64_t a, std::uint64_t b) {
  return b != 0 && a > kSaturated / b ? kSaturated : a * b;
}

int wins_from(const StateGraph& g, std::size_t b) {
  int wins = 0;
  for (int d = 0; d < 4; ++d) wins += g.next(b, static_cast<MoveDir>(d)) == StateGraph::kWin;
  return wins;
}

// Fewest moves from each board to a win (-1 where none can be reached any more): a walk
// backwards from the boards with a winning swipe.
std::vector<std::int32_t> win_distances(const StateGraph& g) {
  const std::size_t n = g.size();
  std::vector<std::uint32_t> first(n + 1, 0);  // incoming edges of b: from[first[b] .. first[b + 1])
  for (std::size_t b = 0; b < n; ++b)
    for (int d = 0; d < 4; ++d)
      if (const std::uint32_t to = g.next(b, static_cast<MoveDir>(d)); StateGraph::is_board(to)) ++first[to + 1];
  for (std::size_t b = 0; b < n; ++b) first[b + 1] += first[b];
  std::vector<std::uint32_t> from(first[n]);
  std::vector<std::uint32_t> fill(first.begin(), first.end() - 1);
  for (std::size_t b = 0; b < n; ++b)
    for (int d = 0; d < 4; ++d)
      if (const std::uint32_t to = g.next(b, static_cast<MoveDir>(d)); StateGraph::is_board(to))
        from[fill[to]++] = static_cast<std::uint32_t>(b);
  std::vector<std::int32_t> distance(n, -1);
  std::vector<std::uint32_t> queue;
  for (std::size_t b = 0; b < n; ++b)
    if (wins_from(g, b) > 0) {
      distance[b] = 1;
      queue.push_back(static_cast<std::uint32_t>(b));
    }
  for (std::size_t q = 0; q < queue.size(); ++q)
    for (std::uint32_t e = first[queue[q]]; e < first[queue[q] + 1]; ++e)
      if (distance[from[e]] < 0) {
        distance[from[e]] = distance[queue[q]] + 1;
        queue.push_back(from[e]);
      }
  return distance;
}

// One shortest win: from the start, always a swipe that brings the win one move nearer.
std::vector<MoveDir> shortest_win(const StateGraph& g, const std::vector<std::int32_t>& distance) {
  std::vector<MoveDir> path;
  if (g.size() == 0 || distance[0] < 0) return path;
  std::size_t at = 0;
  for (;;) {
    for (int d = 0; d < 4; ++d) {
      const std::uint32_t to = g.next(at, static_cast<MoveDir>(d));
      if (distance[at] == 1 ? to == StateGraph::kWin : StateGraph::is_board(to) && distance[to] == distance[at] - 1) {
        path.push_back(static_cast<MoveDir>(d));
        if (to == StateGraph::kWin) return path;
        at = to;
        break;
      }
    }
  }
}

// The optimum and the number of distinct swipe sequences of that length that win. Boards come in
// the order of their depth, so each board's count is complete before it is passed on.
void count_shortest_wins(const StateGraph& g, LevelStats& s) {
  std::vector<std::uint64_t> paths(g.size(), 0);
  if (g.size() > 0) paths[0] = 1;
  int win_depth = -1;
  for (std::size_t b = 0; b < g.size(); ++b) {
    if (win_depth >= 0 && g.depth(b) > win_depth) break;
    if (const int wins = wins_from(g, b); wins > 0) {
      win_depth = g.depth(b);
      s.shortestWins = add_saturating(s.shortestWins, times_saturating(paths[b], static_cast<std::uint64_t>(wins)));
    }
    for (int d = 0; d < 4; ++d)
      if (const std::uint32_t to = g.next(b, static_cast<MoveDir>(d));
          StateGraph::is_board(to) && g.depth(to) == g.depth(b) + 1)
        paths[to] = add_saturating(paths[to], paths[b]);
  }
  s.optimum = win_depth < 0 ? -1 : win_depth + 1;
}

// The longest run of moves along `path` whose every other swipe falls or changes nothing.
int forced_run(const StateGraph& g, const std::vector<MoveDir>& path) {
  int longest = 0, run = 0;
  std::uint32_t at = 0;
  for (const MoveDir move : path) {
    bool forced = true;
    for (int d = 0; d < 4; ++d) {
      const std::uint32_t to = g.next(at, static_cast<MoveDir>(d));
      if (static_cast<MoveDir>(d) != move && to != StateGraph::kLost && to != StateGraph::kStays) forced = false;
    }
    run = forced ? run + 1 : 0;
    longest = std::max(longest, run);
    at = g.next(at, move);
  }
  return longest;
}

}  // namespace

int naive_lower_bound(const Board& board) {
  if (board.zada_record < 0 || board.revu_record < 0) return -1;
  const TileInfo& zada = board.tiles[static_cast<std::size_t>(board.zada_record)];
  const TileInfo& revu = board.tiles[static_cast<std::size_t>(board.revu_record)];
  const auto walk = [](const TileInfo& from, const TileInfo& to) {
    return std::abs(from.x - to.x) + std::abs(from.z - to.z);
  };
  int best = -1;
  for (const TileInfo& a : board.tiles) {
    if (!a.builds || !a.endPoint) continue;
    for (const TileInfo& b : board.tiles) {
      if (!b.builds || !b.endPoint || &a == &b) continue;
      const int swipes = std::max(walk(zada, a), walk(revu, b));
      if (best < 0 || swipes < best) best = swipes;
    }
  }
  return best;
}

double random_win_share(const StateGraph& graph, int swipes, int walks, std::uint64_t seed) {
  if (graph.size() == 0 || walks <= 0) return 0.0;
  std::mt19937_64 engine(seed);  // its sequence is fixed by the standard: the same share everywhere
  int won = 0;
  for (int w = 0; w < walks; ++w) {
    std::uint32_t at = 0;
    for (int i = 0; i < swipes; ++i) {
      const std::uint32_t to = graph.next(at, static_cast<MoveDir>(engine() >> 62));
      if (to == StateGraph::kWin) {
        ++won;
        break;
      }
      if (StateGraph::is_board(to)) at = to;  // a loss is taken back; a blocked swipe changes nothing
    }
  }
  return static_cast<double>(won) / walks;
}

LevelStats level_stats(const Board& board, const StatsOptions& options) {
  LevelStats s;
  s.lowerBound = naive_lower_bound(board);
  const StateGraph graph(board, options.max_states);
  s.complete = graph.complete();
  if (!s.complete) return s;
  s.liveStates = graph.size();
  s.endlessSwipes = graph.endless_swipes();
  const std::vector<std::int32_t> distance = win_distances(graph);
  s.deadEnds = static_cast<std::size_t>(std::count(distance.begin(), distance.end(), -1));
  s.deadEndShare = s.liveStates > 0 ? static_cast<double>(s.deadEnds) / static_cast<double>(s.liveStates) : 0.0;
  count_shortest_wins(graph, s);
  s.shortestWin = shortest_win(graph, distance);
  s.forcedRun = forced_run(graph, s.shortestWin);
  if (s.liveStates > 0)
    for (int d = 0; d < 4; ++d) {
      const std::uint32_t to = graph.next(0, static_cast<MoveDir>(d));
      s.winningFirstMoves += to == StateGraph::kWin || (StateGraph::is_board(to) && distance[to] >= 0);
    }
  if (s.optimum > 0)
    s.randomWinShare = random_win_share(graph, options.walk_factor * s.optimum, options.walks, options.seed);
  return s;
}

}  // namespace game::rules
