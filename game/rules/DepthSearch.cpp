// The depth search: restarts from random boards, each climbed by single edits that are kept when
// the board misses its targets by no more than before (so the search drifts along plateaus).
#include "game/rules/DepthSearch.h"

#include "game/rules/Board.h"
#include "game/rules/BoardGrid.h"
#include "game/rules/Rules.h"
#include "game/rules/Solver.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string_view>
#include <utility>

namespace game::rules {
namespace {

// Weights of the misses: about 1 for a goal missed by a noticeable amount.
constexpr double kNoWin = 100.0;
constexpr double kTooLarge = 60.0;
constexpr double kPerMove = 1.0;
constexpr double kSeveralWins = 1.0;
constexpr double kMissingIdea = 3.0;
constexpr double kMissingOpening = 2.0;
constexpr double kPerTile = 0.5;
constexpr double kPerMeeting = 1.0;
constexpr double kNoDetour = 1.0;
constexpr double kDrops = 1.0;
constexpr double kRepeats = 10.0;
constexpr double kPerHalvingOfLive = 2.0;
constexpr double kPerDeadShare = 10.0;
constexpr double kRandomStep = 0.5;
constexpr double kPerRandomShare = 20.0;
constexpr double kEndless = 5.0;
constexpr double kPerForcedMove = 1.0;
// Random boards tried for one with a win before a restart is given up.
constexpr int kStartTries = 200;
constexpr double kMoveStartShare = 0.15;
// Boards searched for a win without an idea (the board itself has at most max_states).
constexpr std::size_t kEssentialStates = 1'000'000;
constexpr double kSwapShare = 0.15;

int missing(const Kinds& used, const Kinds& wanted) {
  return (wanted.push && !used.push) + (wanted.still && !used.still) + (wanted.conveyor && !used.conveyor) +
         (wanted.lift && !used.lift);
}

// Moves Zada's or Revu's start to another slot (the slot left behind becomes floor).
void move_start(Rng& rng, Grid& g) {
  const char who = rng.chance(0.5) ? 'Z' : 'R';
  const int x = rng.range(0, grid_width(g) - 1), z = rng.range(0, grid_depth(g) - 1);
  if (ground(g, x, z) == 'Z' || ground(g, x, z) == 'R') return;
  for (int zz = 0; zz < grid_depth(g); ++zz)
    for (int xx = 0; xx < grid_width(g); ++xx)
      if (ground(g, xx, zz) == who) {
        ground(g, xx, zz) = 'o';
        ground(g, x, z) = who;
        second(g, x, z) = ' ';
        return;
      }
}

// Swaps what two slots hold.
void swap_slots(Rng& rng, Grid& g) {
  const int ax = rng.range(0, grid_width(g) - 1), az = rng.range(0, grid_depth(g) - 1);
  const int bx = rng.range(0, grid_width(g) - 1), bz = rng.range(0, grid_depth(g) - 1);
  std::swap(ground(g, ax, az), ground(g, bx, bz));
  std::swap(second(g, ax, az), second(g, bx, bz));
}

MoveDir opposite(MoveDir d) {
  switch (d) {
    case MoveDir::Left:
      return MoveDir::Right;
    case MoveDir::Right:
      return MoveDir::Left;
    case MoveDir::Up:
      return MoveDir::Down;
    case MoveDir::Down:
      return MoveDir::Up;
    default:
      return MoveDir::None;
  }
}

// The slots (x, z) either character passes on the way of `path` from `from`, steps of conveyor
// rides included.
std::set<std::pair<int, int>> slots_passed(const Rules& rules, State from, const std::vector<MoveDir>& path) {
  std::set<std::pair<int, int>> passed;
  for (const Who who : kBoth) {
    const platform::Vec3 p = character_position(rules.board(), from, who);
    passed.insert({static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.z))});
  }
  for (const MoveDir d : path) {
    EventLog log;
    rules.advance(from, d, &log);
    for (const Event& e : log)
      if (e.kind == EventKind::Step || e.kind == EventKind::StepDown)
        passed.insert({static_cast<int>(std::lround(e.to.x)), static_cast<int>(std::lround(e.to.z))});
  }
  return passed;
}

// The stored solution wins from `from` on its last move and not before, every move counted.
bool wins_from(const Rules& rules, State from, const std::vector<hint>& hints) {
  for (std::size_t i = 0; i < hints.size(); ++i) {
    if (from.over() || rules.advance(from, hints[i].dir) != Outcome::Counted) return false;
  }
  return from.theyMet && !from.isGameOver;
}

bool same_places(const State& a, const State& b) {
  for (std::size_t c = 0; c < 2; ++c)
    if (a.ch[c].x != b.ch[c].x || a.ch[c].y != b.ch[c].y || a.ch[c].z != b.ch[c].z) return false;
  return a.loose == b.loose && a.liftOnOff == b.liftOnOff;
}

// Raised tiles stand only over plain floor or over nothing: over a meeting tile one would hide it,
// over a start, a conveyor, a lift or a switch it would only clutter what the player must read.
void tidy(Grid& g) {
  for (int z = 0; z < grid_depth(g); ++z)
    for (int x = 0; x < grid_width(g); ++x)
      if (ground(g, x, z) != 'o' && ground(g, x, z) != '.') second(g, x, z) = ' ';
}

void edit(const Kinds& kinds, Rng& rng, Grid& g) {
  const double roll = std::uniform_real_distribution<double>(0.0, 1.0)(rng.engine);
  if (roll < kMoveStartShare)
    move_start(rng, g);
  else if (roll < kMoveStartShare + kSwapShare)
    swap_slots(rng, g);
  else
    mutate(kinds, rng, g);
  tidy(g);
}

// The board without one idea: its loose tiles taken away, its fixed raised tiles taken away, its
// conveyors or its lifts and switches turned to plain floor.
Grid without(Grid g, int idea) {
  for (int z = 0; z < grid_depth(g); ++z)
    for (int x = 0; x < grid_width(g); ++x) {
      char& gr = ground(g, x, z);
      char& up = second(g, x, z);
      if (idea == 0 && std::string_view("bewh").find(up) != std::string_view::npos) up = ' ';
      if (idea == 1 && std::string_view("BEW").find(up) != std::string_view::npos) up = ' ';
      if (idea == 2 && std::string_view("^v<>").find(gr) != std::string_view::npos) gr = 'o';
      if (idea == 3 && std::string_view("Lls").find(gr) != std::string_view::npos) gr = 'o';
    }
  return g;
}

// The ideas of `wanted` that the board cannot do without: taken away, no win of `optimum` moves
// or fewer is left.
Kinds essential(const Grid& grid, const Kinds& wanted, int optimum) {
  Kinds needed;
  bool* flags[] = {&needed.push, &needed.still, &needed.conveyor, &needed.lift};
  const bool asked[] = {wanted.push, wanted.still, wanted.conveyor, wanted.lift};
  for (int idea = 0; idea < 4; ++idea) {
    if (!asked[idea]) continue;
    const std::optional<Level> level = grid_level(without(grid, idea));
    if (!level) {
      *flags[idea] = true;  // no board is left to win on
      continue;
    }
    const std::optional<Board> board = build_board(*level);
    SolveLimits limits;
    limits.max_depth = optimum;
    limits.max_states = kEssentialStates;
    *flags[idea] = solve(*board, start_state(*board), limits).status != SolveStatus::Solved;
  }
  return needed;
}

// What Zada's part of the first move shows (the story lines that name an idea at once are hers): a
// tile she pushes, a conveyor that carries her, a lift she rides. And whether a loose tile drops on
// the way of the whole win.
void read_the_way(const Board& board, const std::vector<MoveDir>& path, Kinds& opening, bool& drops) {
  const Rules rules(board);
  State w = rules.start();
  for (std::size_t i = 0; i < path.size(); ++i) {
    EventLog log;
    rules.advance(w, path[i], &log);
    int attempting = -1;  // whose attempt the events belong to
    for (const Event& e : log) {
      drops = drops || e.kind == EventKind::Drop;
      if (i > 0) continue;
      if (e.kind == EventKind::Attempt) attempting = e.who;
      opening.push = opening.push || (e.kind == EventKind::Push && attempting == 0);
      opening.conveyor = opening.conveyor || (e.kind == EventKind::Step && e.flag && e.who == 0);
      opening.lift = opening.lift || (e.kind == EventKind::Ride && e.who == 0);
    }
  }
}

std::optional<Found> evaluate(const Grid& grid, const LevelTargets& targets, const SearchOptions& options) {
  std::optional<Level> level = grid_level(grid);
  if (!level) return std::nullopt;
  const std::optional<Board> board = build_board(*level);
  StatsOptions limits = options.stats;
  limits.max_states = targets.max_states;
  Found f;
  f.stats = level_stats(*board, limits);
  const std::vector<MoveDir>& path = f.stats.shortestWin;
  level->hints.clear();
  for (const MoveDir d : path) level->hints.push_back(hint{d});
  level->targetMoves = static_cast<std::int32_t>(level->hints.size());
  BoardFacts facts;
  facts.used = path.empty() ? Kinds{} : essential(grid, targets.kinds, f.stats.optimum);
  read_the_way(*board, path, facts.opening, facts.drops);
  facts.tiles = grid_tiles(grid);
  facts.meetings = static_cast<int>(
      std::count_if(level->tiles.begin(), level->tiles.end(), [](const tls& t) { return t.endPoint; }));
  facts.detour = targets.detour && !path.empty() && detour_pickup(*level).has_value();
  facts.repeats =
      std::find(targets.avoid.begin(), targets.avoid.end(), level_signature(*level, f.stats)) != targets.avoid.end();
  f.miss = target_miss(f.stats, facts, targets);
  f.level = std::move(*level);
  return f;
}

// Takes away, slot by slot, every tile the level can do without: what is left still meets every
// target with the same shortest win. Islands and walls that nothing ever meets go.
Found prune(Grid& grid, Found found, const LevelTargets& targets, const SearchOptions& options) {
  for (bool changed = true; changed;) {
    changed = false;
    for (int z = 0; z < grid_depth(grid); ++z)
      for (int x = 0; x < grid_width(grid); ++x)
        for (const bool upper : {true, false}) {
          Grid next = grid;
          char& c = upper ? second(next, x, z) : ground(next, x, z);
          if (c == ' ' || c == '.' || c == 'Z' || c == 'R') continue;
          c = upper ? ' ' : '.';
          std::optional<Found> tried = evaluate(next, targets, options);
          if (!tried || tried->miss > 0.0 || tried->level.hints != found.level.hints) continue;
          grid = std::move(next);
          found = std::move(*tried);
          changed = true;
        }
  }
  return found;
}

}  // namespace

std::string level_signature(const Level& level, const LevelStats& stats) {
  std::string out;
  for (const hint& h : level.hints) out += enum_name(h.dir).front();
  return out + " " + std::to_string(stats.liveStates) + " " + std::to_string(stats.deadEnds);
}

double target_miss(const LevelStats& s, const BoardFacts& facts, const LevelTargets& t) {
  if (!s.complete) return kTooLarge;
  if (s.optimum <= 0) return kNoWin;
  double miss = 0.0;
  if (s.optimum < t.min_moves) miss += kPerMove * (t.min_moves - s.optimum);
  if (s.optimum > t.max_moves) miss += kPerMove * (s.optimum - t.max_moves);
  if (s.shortestWins > 1) miss += kSeveralWins + 0.5 * std::log2(static_cast<double>(s.shortestWins));
  miss += kMissingIdea * missing(facts.used, t.kinds) + kMissingOpening * missing(facts.opening, t.opening);
  if (facts.tiles > t.max_tiles) miss += kPerTile * (facts.tiles - t.max_tiles);
  if (facts.meetings > t.max_meetings) miss += kPerMeeting * (facts.meetings - t.max_meetings);
  if (t.detour && !facts.detour) miss += kNoDetour;
  if (t.keep_tiles && facts.drops) miss += kDrops;
  if (facts.repeats) miss += kRepeats;
  if (s.liveStates < t.min_live)
    miss += kPerHalvingOfLive * std::log2(static_cast<double>(t.min_live) / static_cast<double>(s.liveStates));
  if (s.deadEndShare < t.min_dead_share) miss += kPerDeadShare * (t.min_dead_share - s.deadEndShare);
  if (s.randomWinShare > t.max_random_share)
    miss += kRandomStep + kPerRandomShare * (s.randomWinShare - t.max_random_share);
  if (s.randomWinShare < t.min_random_share)
    miss += kRandomStep + kPerRandomShare * (t.min_random_share - s.randomWinShare);
  if (s.endlessSwipes > 0) miss += kEndless;
  if (t.max_forced_run >= 0 && s.forcedRun > t.max_forced_run)
    miss += kPerForcedMove * (s.forcedRun - t.max_forced_run);
  return miss;
}

std::optional<Found> search_level(const LevelTargets& targets, const SearchOptions& options) {
  Rng rng{std::mt19937_64(options.seed)};
  std::optional<Found> best;
  for (int restart = 0; restart < options.restarts; ++restart) {
    Grid grid;
    std::optional<Found> here;
    for (int tries = 0; tries < kStartTries && (!here || here->miss >= kNoWin); ++tries) {
      grid = random_grid(targets.kinds, targets.min_side, targets.max_side, rng);
      tidy(grid);
      here = evaluate(grid, targets, options);
    }
    if (!here || here->miss >= kNoWin) continue;
    for (int step = 0; step < options.steps && here->miss > 0.0; ++step) {
      Grid next = grid;
      edit(targets.kinds, rng, next);
      std::optional<Found> tried = evaluate(next, targets, options);
      if (!tried || tried->miss > here->miss) continue;
      grid = std::move(next);
      here = std::move(tried);
    }
    if (here->miss == 0.0) return prune(grid, std::move(*here), targets, options);
    if (!best || here->miss < best->miss) best = std::move(here);
  }
  return best;
}

std::optional<platform::Vec3> detour_pickup(const Level& level) {
  const std::optional<Board> board = build_board(level);
  if (!board) return std::nullopt;
  const Rules rules(*board);
  std::vector<MoveDir> path;
  for (const hint& h : level.hints) path.push_back(h.dir);
  const std::set<std::pair<int, int>> passed = slots_passed(rules, rules.start(), path);
  for (const MoveDir d : {MoveDir::Up, MoveDir::Right, MoveDir::Down, MoveDir::Left}) {
    State w = rules.start();
    if (rules.advance(w, d) != Outcome::Counted || w.over()) continue;
    const platform::Vec3 there = character_position(*board, w, Who::Zada);
    const std::pair<int, int> slot{static_cast<int>(std::lround(there.x)), static_cast<int>(std::lround(there.z))};
    if (passed.count(slot)) continue;
    if (rules.advance(w, opposite(d)) != Outcome::Counted || w.over() || !same_places(w, rules.start())) continue;
    if (!wins_from(rules, w, level.hints)) continue;
    return platform::Vec3(static_cast<float>(slot.first), there.y >= kSecondRestY ? kFloorStep : 0.0f,
                          static_cast<float>(slot.second));
  }
  return std::nullopt;
}

}  // namespace game::rules
