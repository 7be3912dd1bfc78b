// The search on small boards with known answers, cross-checked by trying every short sequence.
#include "RulesFixtures.h"

#include "game/rules/Solver.h"

#include <gtest/gtest.h>

#include <array>

namespace game::rules {
namespace {

using testing::board_of;

constexpr std::array<MoveDir, 4> kAll = {MoveDir::Up, MoveDir::Right, MoveDir::Down, MoveDir::Left};

// True when some sequence of exactly `depth` swipes from `w` wins (every prefix tried in turn).
bool wins_within(const Rules& rules, const State& w, int depth) {
  if (depth == 0) return false;
  for (const MoveDir d : kAll) {
    State next = w;
    const Outcome o = rules.advance(next, d);
    if (o == Outcome::Ignored || o == Outcome::Endless || next.isGameOver) continue;
    if (next.theyMet) return true;
    if (wins_within(rules, next, depth - 1)) return true;
  }
  return false;
}

bool path_wins(const Rules& rules, const std::vector<MoveDir>& path) {
  LevelPlay play(rules);
  for (const MoveDir d : path) play.swipe(d);
  return play.state().theyMet && !play.state().isGameOver;
}

struct Known {
  const char* name;
  const char* board;
  int optimum;
  int shortest_count;
};

class KnownBoards : public ::testing::TestWithParam<Known> {};

TEST_P(KnownBoards, ShortestWinIsFoundAndNothingShorterWins) {
  const Known& k = GetParam();
  const Board board = board_of(k.board);
  const Rules rules(board);
  const SolveResult r = solve(board, rules.start());
  ASSERT_EQ(r.status, SolveStatus::Solved);
  EXPECT_EQ(r.optimum, k.optimum);
  EXPECT_EQ(r.shortest_count, k.shortest_count);
  EXPECT_TRUE(path_wins(rules, r.path));
  EXPECT_FALSE(wins_within(rules, rules.start(), k.optimum - 1));
}

const Known kKnown[] = {
    // Zada steps onto the meeting tile while Revu, on its own, bumps into the wall.
    {"OneStep", "Z * r oB\n", 1, 1},
    // Revu must be walked to the wall first: right twice (Zada waits at the wall), then down.
    {"WallThenDown", "Z o oB\nR o * oB\n  * *\n", 3, 1},
    // Zada pushes the loose tile ahead of her over the meeting tile and on into the hole.
    {"PushIntoTheHole", "Z obo * .\nR o o * oB\n", 3, 1},
};

INSTANTIATE_TEST_SUITE_P(Solver, KnownBoards, ::testing::ValuesIn(kKnown),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Solver, BoardWithoutMeetingTilesIsUnsolvable) {
  const Board board = board_of("Z o o\nR o o\n");
  const SolveResult r = solve(board, start_state(board));
  EXPECT_EQ(r.status, SolveStatus::Unsolvable);
  EXPECT_GT(r.states, 1u);
  EXPECT_TRUE(r.path.empty());
}

TEST(Solver, StateLimitGivesUnprovenWithTheCount) {
  const Board board = board_of("Z o oB\nR o * oB\n  * *\n");
  SolveLimits limits;
  limits.max_states = 3;
  const SolveResult r = solve(board, start_state(board), limits);
  EXPECT_EQ(r.status, SolveStatus::Unproven);
  EXPECT_GE(r.states, 3u);
}

// The meeting tile on Zada's side is a fixed second-floor tile: she bumps into it from the
// ground and can only reach it from the lift, which rises only when Revu comes onto the switch
// as she comes onto the lift.
TEST(Solver, OnlyWinNeedsALiftRide) {
  const Board board = board_of("Z L .E\nR s * oB\n");
  const SolveResult r = solve(board, start_state(board));
  ASSERT_EQ(r.status, SolveStatus::Solved);
  const Rules rules(board);
  LevelPlay play(rules);
  bool rode = false;
  for (const MoveDir d : r.path) {
    play.swipe(d);
    rode = rode || character_position(board, play.state(), Who::Zada).y > 0.5f;
  }
  EXPECT_TRUE(rode);
  EXPECT_TRUE(play.state().theyMet);
  EXPECT_EQ(r.optimum, 2);
  EXPECT_FALSE(wins_within(rules, rules.start(), r.optimum - 1));
  // The same board with the meeting tile on the ground beside the lift is a plain two-step walk,
  // so it is the ride, not the distance, that the first board asks for.
  const Board flat = board_of("Z o *\nR s * oB\n");
  EXPECT_EQ(solve(flat, start_state(flat)).optimum, 2);
}

}  // namespace
}  // namespace game::rules
