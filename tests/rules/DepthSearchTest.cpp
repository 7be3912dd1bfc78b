// The depth search: what it finds meets its targets, the same seed finds the same board, an idea
// asked for cannot be taken away, and the misses grow with the distance from the targets.
#include "RulesFixtures.h"

#include "game/rules/DepthSearch.h"
#include "game/rules/Solver.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace game::rules {
namespace {

// A small band: a wall must stop one of the two, three to four moves, a few live boards.
LevelTargets small_targets() {
  LevelTargets t;
  t.kinds.still = true;
  t.min_moves = 3;
  t.max_moves = 4;
  t.min_side = 3;
  t.max_side = 4;
  t.max_tiles = 14;
  t.max_meetings = 2;
  t.min_live = 6;
  return t;
}

SearchOptions quick(std::uint64_t seed) {
  SearchOptions o;
  o.seed = seed;
  o.restarts = 30;
  o.steps = 200;
  o.stats.walks = 200;
  return o;
}

TEST(DepthSearch, TheBoardFoundMeetsItsTargetsAndTheSameSeedFindsItAgain) {
  const LevelTargets targets = small_targets();
  const std::optional<Found> found = search_level(targets, quick(5));
  ASSERT_TRUE(found);
  ASSERT_EQ(found->miss, 0.0);
  const LevelStats& s = found->stats;
  EXPECT_GE(s.optimum, 3);
  EXPECT_LE(s.optimum, 4);
  EXPECT_EQ(s.shortestWins, 1u);
  EXPECT_GE(s.liveStates, 6u);
  EXPECT_EQ(static_cast<int>(found->level.hints.size()), s.optimum);
  EXPECT_LE(
      std::count_if(found->level.tiles.begin(), found->level.tiles.end(), [](const tls& t) { return t.endPoint; }), 2);
  const std::optional<Found> again = search_level(targets, quick(5));
  ASSERT_TRUE(again);
  EXPECT_EQ(again->level, found->level);
}

TEST(DepthSearch, AnIdeaAskedForCannotBeTakenAway) {
  const std::optional<Found> found = search_level(small_targets(), quick(9));
  ASSERT_TRUE(found);
  ASSERT_EQ(found->miss, 0.0);
  Level bare = found->level;
  std::erase_if(bare.tiles, [](const tls& t) { return t.still && t.type == TileType::Empty2nd; });
  ASSERT_LT(bare.tiles.size(), found->level.tiles.size()) << "the level has walls";
  const Board board = *build_board(bare);
  SolveLimits limits;
  limits.max_depth = found->stats.optimum;
  EXPECT_NE(solve(board, start_state(board), limits).status, SolveStatus::Solved)
      << "without its walls the level would still be won as fast";
}

TEST(DepthSearch, MissesGrowWithTheDistanceFromTheTargets) {
  LevelTargets t = small_targets();
  t.min_dead_share = 0.2;
  t.max_random_share = 0.5;
  t.max_forced_run = 2;
  LevelStats met;
  met.complete = true;
  met.optimum = 3;
  met.shortestWins = 1;
  met.liveStates = 10;
  met.deadEndShare = 0.3;
  met.randomWinShare = 0.2;
  BoardFacts facts;
  facts.used.still = true;
  facts.tiles = 12;
  facts.meetings = 2;
  ASSERT_EQ(target_miss(met, facts, t), 0.0);
  // Pairs of boards, the second further from the targets than the first in one respect.
  using Candidate = std::pair<LevelStats, BoardFacts>;
  const auto with = [&](auto change) {
    Candidate b{met, facts};
    change(b.first, b.second);
    return b;
  };
  const std::pair<Candidate, Candidate> nearer_farther[] = {
      {with([](LevelStats& s, BoardFacts&) { s.optimum = 5; }),
       with([](LevelStats& s, BoardFacts&) { s.optimum = 8; })},
      {with([](LevelStats& s, BoardFacts&) { s.liveStates = 4; }),
       with([](LevelStats& s, BoardFacts&) { s.liveStates = 1; })},
      {with([](LevelStats& s, BoardFacts&) { s.deadEndShare = 0.15; }),
       with([](LevelStats& s, BoardFacts&) { s.deadEndShare = 0.0; })},
      {with([](LevelStats& s, BoardFacts&) { s.randomWinShare = 0.6; }),
       with([](LevelStats& s, BoardFacts&) { s.randomWinShare = 0.9; })},
      {with([](LevelStats& s, BoardFacts&) { s.shortestWins = 2; }),
       with([](LevelStats& s, BoardFacts&) { s.shortestWins = 16; })},
      {with([](LevelStats&, BoardFacts& f) { f.tiles = 15; }), with([](LevelStats&, BoardFacts& f) { f.tiles = 20; })},
      {with([](LevelStats& s, BoardFacts&) { s.forcedRun = 3; }),
       with([](LevelStats& s, BoardFacts&) { s.forcedRun = 5; })},
      {with([](LevelStats&, BoardFacts& f) { f.meetings = 3; }),
       with([](LevelStats&, BoardFacts& f) { f.used.still = false; })},
      {with([](LevelStats&, BoardFacts& f) { f.used.still = false; }),
       with([](LevelStats& s, BoardFacts&) { s.optimum = -1; })},
  };
  for (const auto& [nearer, farther] : nearer_farther) {
    const double a = target_miss(nearer.first, nearer.second, t), b = target_miss(farther.first, farther.second, t);
    EXPECT_GT(a, 0.0);
    EXPECT_GT(b, a);
  }
}

TEST(DepthSearch, APickupDetourIsASwipeThereAndBackOffTheWay) {
  // Right wins: Zada steps onto her meeting tile while Revu, on his, bumps into a wall. Walls box
  // Revu in, so Down and Up take Zada to the floor below her and back while he stays.
  const char* board = "Z * . .\no . oB.\n. . r oB\n. . oB.\n";
  auto level = level_from_text(board);
  ASSERT_TRUE(level);
  level->hints = {hint{MoveDir::Right}};
  level->targetMoves = 1;
  const std::optional<platform::Vec3> at = detour_pickup(*level);
  ASSERT_TRUE(at);
  EXPECT_EQ(*at, platform::Vec3(0.0f, 0.0f, 2.0f));
  // A stored solution that passes that slot itself (Down, Up, Right) leaves no detour.
  level->hints = {hint{MoveDir::Down}, hint{MoveDir::Up}, hint{MoveDir::Right}};
  level->targetMoves = 3;
  EXPECT_FALSE(detour_pickup(*level));
}

}  // namespace
}  // namespace game::rules
