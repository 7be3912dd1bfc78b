// Level generation: random boards in the board-text form, hill-climbing mutations towards the
// wanted length, and the test that the shortest win is unique and uses the ideas asked for.
#include "game/rules/Generator.h"

#include "game/rules/Board.h"
#include "game/rules/BoardGrid.h"
#include "game/rules/LevelPlay.h"
#include "game/rules/Rules.h"

#include <algorithm>
#include <cmath>

namespace game::rules {

// Searches for boards by trial: generate_levels draws a grid, mutates it as long as solve judges
// the result no worse, then tests the survivor again and stores its shortest win as the hints. The
// test replays the solver's path in kinds_used and compares the outcome with the request in
// covers. One Rng serves a whole generate_levels call, so an added or dropped draw shifts the
// boards that follow for the same seed. longer_solution works apart from this, on a finished
// board.
bool covers(const Kinds& used, const Kinds& wanted) {
  return (!wanted.push || used.push) && (!wanted.still || used.still) && (!wanted.conveyor || used.conveyor) &&
         (!wanted.lift || used.lift);
}

// Names must match exactly, without spaces; empty pieces are skipped, so "push,,lift" sets two
// kinds. After a failure `kinds` still holds the names read before the unknown one.
bool parse_kinds(std::string_view text, Kinds& kinds, std::string& error) {
  kinds = {};
  while (!text.empty()) {
    const std::size_t comma = text.find(',');
    const std::string_view name = text.substr(0, comma);
    if (name == "push")
      kinds.push = true;
    else if (name == "still")
      kinds.still = true;
    else if (name == "conveyor")
      kinds.conveyor = true;
    else if (name == "lift")
      kinds.lift = true;
    else if (!name.empty()) {
      error = "unknown kind \"" + std::string(name) + "\" (push, still, conveyor, lift)";
      return false;
    }
    // Needed to end the loop: npos + 1 wraps to 0, so remove_prefix would take nothing off the
    // last name.
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return true;
}

std::string kinds_text(const Kinds& k) {
  std::string out;
  auto add = [&](bool on, const char* name) {
    if (!on) return;
    if (!out.empty()) out += ",";
    out += name;
  };
  add(k.push, "push");
  add(k.still, "still");
  add(k.conveyor, "conveyor");
  add(k.lift, "lift");
  return out.empty() ? "plain" : out;
}

// Compares the state before and after each swipe. `still` is the exception: it is read from the
// board, so one built, fixed raised tile sets it wherever the path goes.
Kinds kinds_used(const Level& level, const std::vector<MoveDir>& path) {
  Kinds used;
  const auto board = build_board(level);
  if (!board) return used;
  for (const TileInfo& t : board->tiles) used.still = used.still || (t.builds && t.still && t.secondFloor);
  const Rules rules(*board);
  LevelPlay play(rules);
  for (const MoveDir d : path) {
    // Must be a copy, since state() returns a reference to the state that swipe changes.
    const State before = play.state();
    play.swipe(d);
    const State& w = play.state();
    for (int i = 0; i < board->loose_count; ++i)
      used.push = used.push || before.loose[static_cast<std::size_t>(i)] != w.loose[static_cast<std::size_t>(i)];
    used.lift = used.lift || before.liftOnOff != w.liftOnOff;
    for (const Who who : kBoth) {
      const platform::Vec3 a = character_position(*board, before, who), b = character_position(*board, w, who);
      // One slot sums to 1 and stays below the threshold; a ride from (2, 0) to (2, 3) sums to 3.
      // Height is left out, so going up or down alone does not count.
      used.conveyor = used.conveyor || std::fabs(a.x - b.x) + std::fabs(a.z - b.z) > 1.5f;
    }
  }
  return used;
}

std::vector<MoveDir> longer_solution(const Board& board, int optimum, int extra_min, int extra_max,
                                     std::size_t max_states) {
  const Rules rules(board);
  SolveLimits limits;
  limits.max_states = max_states;
  limits.max_depth = optimum + extra_max;
  // The best first move, then, failing that, the best first move followed by a second one that
  // is not the best: the player's slip comes early, as it does in play.
  std::vector<MoveDir> prefix;
  State at = rules.start();
  for (int depth = 0; depth < 2; ++depth) {
    for (const MoveDir slip : {MoveDir::Up, MoveDir::Right, MoveDir::Down, MoveDir::Left}) {
      State w = at;
      // A slip that wins or loses at once leaves nothing to continue from.
      if (rules.advance(w, slip) != Outcome::Counted || w.isGameOver || w.theyMet) continue;
      const SolveResult r = solve(board, w, limits);
      if (r.status != SolveStatus::Solved) continue;
      // The moves before the slip, the slip, and the rest: 1 + 1 + 6 = 8, too long for an optimum
      // of 5 with extra_max 2. The best swipe is tried here too, but gives just the optimum, which
      // an extra_min of 1 or more rejects.
      const int length = static_cast<int>(prefix.size()) + 1 + r.optimum;
      if (length < optimum + extra_min || length > optimum + extra_max) continue;
      std::vector<MoveDir> path = prefix;
      path.push_back(slip);
      path.insert(path.end(), r.path.begin(), r.path.end());
      LevelPlay check(rules);  // every move must count, as the game's move counter sees it
      bool counted = true;
      for (const MoveDir d : path) counted = counted && check.swipe(d) == Outcome::Counted;
      if (counted && check.state().theyMet && !check.state().isGameOver) return path;
    }
    const SolveResult best = solve(board, at, limits);
    // With a win one move away, playing the best move would leave no board to slip on.
    if (best.status != SolveStatus::Solved || best.path.size() < 2) break;
    prefix.push_back(best.path.front());
    // Keeps `at` the state reached by `prefix`; the two must advance together.
    rules.advance(at, best.path.front());
  }
  return {};
}

Level random_board(const GeneratorOptions& options, int index) {
  // Seed 2 and index 5 give 2000011, so neighbouring seeds share no engine seed while indices stay
  // from 0 to 1000002.
  Rng rng{std::mt19937_64(options.seed * 1000003ull + static_cast<std::uint64_t>(index))};
  for (;;) {
    if (auto level = grid_level(random_grid(options.kinds, options.min_side, options.max_side, rng))) return *level;
  }
}

std::vector<Generated> generate_levels(const GeneratorOptions& options, int count) {
  std::vector<Generated> out;
  Rng rng{std::mt19937_64(options.seed)};
  SolveLimits limits;
  limits.max_states = options.max_states;
  limits.max_depth = options.max_moves + 1;
  // The draws are one budget for all levels: 400 attempts and a count of 3 allow 1200, and fewer
  // levels come back if it runs out.
  for (int attempt = 0; attempt < options.attempts * count && static_cast<int>(out.size()) < count; ++attempt) {
    Grid grid = random_grid(options.kinds, options.min_side, options.max_side, rng);
    auto level = grid_level(grid);
    if (!level) continue;
    auto board = build_board(*level);
    SolveResult best = solve(*board, start_state(*board), limits);
    for (int m = 0; m < options.mutations; ++m) {
      const bool good = best.status == SolveStatus::Solved && best.optimum >= options.min_moves &&
                        best.shortest_count == 1 && covers(kinds_used(*level, best.path), options.kinds);
      if (good) break;
      Grid next = grid;
      mutate(options.kinds, rng, next);
      auto next_level = grid_level(next);
      if (!next_level) continue;
      auto next_board = build_board(*next_level);
      SolveResult r = solve(*next_board, start_state(*next_board), limits);
      if (r.status != SolveStatus::Solved || r.optimum > options.max_moves) continue;
      const int gain = r.optimum - (best.status == SolveStatus::Solved ? best.optimum : 0);
      // Below min_moves a shorter win is refused but an equal one is taken: with min_moves 6, a
      // best of 4 refuses 3 and accepts 4. From 6 up, shorter boards pass too, so the search can
      // leave a board that fails on uniqueness or kinds.
      if (gain < 0 && best.status == SolveStatus::Solved && best.optimum < options.min_moves) continue;
      // These three must change together. `board` stays that of the first grid, so the
      // endless-swipe test builds its own from `level`.
      grid = std::move(next);
      level = std::move(next_level);
      best = std::move(r);
    }
    // Repeats the test because the last mutation is not checked inside the loop, and because the
    // first board may need max_moves + 1 moves.
    if (best.status != SolveStatus::Solved || best.optimum < options.min_moves || best.optimum > options.max_moves ||
        best.shortest_count != 1 || !covers(kinds_used(*level, best.path), options.kinds))
      continue;
    // No board where the player can ride a conveyor loop for ever.
    if (reachable_endless_swipes(*build_board(*level), options.max_states) > 0) continue;
    level->hints.clear();
    for (const MoveDir d : best.path) level->hints.push_back(hint{d});
    level->targetMoves = static_cast<std::int32_t>(level->hints.size());
    out.push_back({std::move(*level), std::move(best)});
  }
  return out;
}

}  // namespace game::rules
