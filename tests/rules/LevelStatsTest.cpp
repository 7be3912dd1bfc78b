// The level measures on boards small enough to work out by hand: every reachable board, every
// swipe from it, and what a random player does there.
#include "RulesFixtures.h"

#include "game/rules/LevelStats.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace game::rules {
namespace {

using testing::board_of;

struct Worked {
  const char* name;
  const char* board;
  int optimum;
  std::size_t live;
  std::size_t dead;
  std::uint64_t shortest;
  int bound;
  int first_moves;
  double random;  // the chance of a random player's win, worked out exactly
};

// Rows run from the far side (+z); Zada above Revu in each board.
const Worked kWorked[] = {
    // Right puts both on meeting tiles; every other swipe makes someone fall. A random player of
    // three swipes wins unless all three miss: 1 - (3/4)^3.
    {"OneWayToMeet", "Z *\nR *\n", 1, 1, 0, 1, 1, 1, 1.0 - 27.0 / 64.0},
    // Left and Right both meet: two shortest wins; a random player misses with 1/2 a swipe.
    {"TwoWaysToMeet", "* Z *\n* R *\n", 1, 1, 0, 2, 1, 2, 1.0 - 1.0 / 8.0},
    // Right bumps Zada into the wall while Revu walks on: from there they only swap between two
    // boards that cannot meet (Left, then Right again), every other swipe falls. Three live boards,
    // two of them dead ends; a random player wins on Left (1/4) before Right traps him (1/4):
    // 1/4 + 1/2 * 1/4 + 1/4 * 1/4.
    {"WallTrap", "* Z oB\n* R o\n", 1, 3, 2, 1, 1, 1, 7.0 / 16.0},
    // No meeting tile: the start, both one step right, and both back at the start (now resting on
    // their tiles, which the start's fresh characters are not) are the whole game, all lost.
    {"NowhereToMeet", "Z o\nR o\n", -1, 3, 3, 0, -1, 0, 0.0},
};

class WorkedBoards : public ::testing::TestWithParam<Worked> {};

TEST_P(WorkedBoards, MeasuresAreTheOnesWorkedOutByHand) {
  const Worked& w = GetParam();
  const Board board = board_of(w.board);
  const LevelStats s = level_stats(board);
  ASSERT_TRUE(s.complete);
  EXPECT_EQ(s.optimum, w.optimum);
  EXPECT_EQ(s.liveStates, w.live);
  EXPECT_EQ(s.deadEnds, w.dead);
  EXPECT_DOUBLE_EQ(s.deadEndShare, static_cast<double>(w.dead) / static_cast<double>(w.live));
  EXPECT_EQ(s.shortestWins, w.shortest);
  EXPECT_EQ(s.lowerBound, w.bound);
  EXPECT_EQ(s.winningFirstMoves, w.first_moves);
  // A thousand walks: within three standard deviations of the exact chance.
  EXPECT_NEAR(s.randomWinShare, w.random, 0.05);
  // The shortest win it names is one: it has the optimum's length and meets.
  ASSERT_EQ(static_cast<int>(s.shortestWin.size()), std::max(w.optimum, 0));
  const Rules rules(board);
  LevelPlay play(rules);
  for (const MoveDir d : s.shortestWin) play.swipe(d);
  EXPECT_EQ(play.state().theyMet, w.optimum > 0);
}

INSTANTIATE_TEST_SUITE_P(LevelStats, WorkedBoards, ::testing::ValuesIn(kWorked),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LevelStats, ShortestWinsAreCountedAsDistinctSwipeSequences) {
  // Both must go one slot right and one up, in either order: Right Up and Up Right. Left or Down
  // from the halfway boards brings both back to their start tiles, a fourth board (they now rest
  // on them); every other swipe falls.
  const Board board = board_of("o * . o *\nZ o . R o\n");
  const LevelStats s = level_stats(board);
  EXPECT_EQ(s.optimum, 2);
  EXPECT_EQ(s.shortestWins, 2u);
  EXPECT_EQ(s.liveStates, 4u);
  EXPECT_EQ(s.deadEnds, 0u);
  EXPECT_EQ(s.winningFirstMoves, 2);
  EXPECT_EQ(s.lowerBound, 2);
}

TEST(LevelStats, TheNaiveBoundTakesTheNearestPairOfDistinctMeetingTiles) {
  struct Case {
    const char* board;
    int bound;
  };
  const Case cases[] = {
      {"Z o o *\nR o o *\n", 3},   // each walks three slots right
      {"Z * o *\nR o o o\n", 3},   // Zada's near tile leaves Revu three slots up and right of the far one
      {"Z o o *\nR o o o\n", -1},  // one meeting tile: no pair
  };
  for (const Case& c : cases) EXPECT_EQ(naive_lower_bound(board_of(c.board)), c.bound) << c.board;
}

TEST(LevelStats, RandomPlayersAreSeededAndRepeatable) {
  const Board board = board_of("* Z oB\n* R o\n");
  const StateGraph graph(board, 100);
  EXPECT_EQ(random_win_share(graph, 3, 1000, 7), random_win_share(graph, 3, 1000, 7));
  EXPECT_EQ(random_win_share(graph, 0, 1000, 7), 0.0) << "no swipe, no win";
  // With many swipes the trap catches every player who does not meet at once: 1/4 / (1/4 + 1/4).
  EXPECT_NEAR(random_win_share(graph, 200, 4000, 7), 0.5, 0.03);
}

TEST(LevelStats, AGameLargerThanTheLimitIsNotMeasured) {
  const Board board = board_of("* Z oB\n* R o\n");
  StatsOptions options;
  options.max_states = 2;
  const LevelStats s = level_stats(board, options);
  EXPECT_FALSE(s.complete);
  EXPECT_EQ(s.liveStates, 0u);
  EXPECT_EQ(s.lowerBound, 1) << "the bound needs no search";
  EXPECT_TRUE(StateGraph(board, 3).complete());
}

}  // namespace
}  // namespace game::rules
