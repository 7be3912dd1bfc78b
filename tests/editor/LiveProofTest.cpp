// The live proof on small boards whose answers are known: solvable with its optimum, unsolvable,
// not playable with the rule it breaks; on the worker, the newest edit's answer is the one taken.
#include "game/editor/LiveProof.h"

#include "game/rules/BoardText.h"

#include <gtest/gtest.h>

#include <optional>

namespace game::editor {
namespace {

Level level_of(const char* board) {
  std::string error;
  auto level = rules::level_from_text(board, &error);
  EXPECT_TRUE(level) << error;
  return level.value_or(Level{});
}

struct Known {
  const char* name;
  const char* board;
  Verdict verdict;
  int optimum;
  const char* problem;  // NotPlayable: what the line says
  // The share of live boards from which no win can be reached, where it is plain to see: 0 when
  // the start is the only live board and it wins, 1 when nothing wins.
  std::optional<double> deadEnds = std::nullopt;
};

const Known kKnown[] = {
    {"OneStep", "Z * r oB\n", Verdict::Solvable, 1, "", 0.0},
    // Revu must be walked to the wall first: right twice (Zada waits at the wall), then down.
    {"WallThenDown", "Z o oB\nR o * oB\n  * *\n", Verdict::Solvable, 3, ""},
    // Zada pushes the loose tile ahead of her over the meeting tile and on into the hole.
    {"PushIntoTheHole", "Z obo * .\nR o o * oB\n", Verdict::Solvable, 3, ""},
    // Only the lift reaches Zada's meeting tile, and it rises when Revu comes onto the switch.
    {"LiftRide", "Z L .E\nR s * oB\n", Verdict::Solvable, 2, ""},
    // Zada's only way is off the edge: every swipe loses or changes nothing.
    {"NoMeetingTile", "Z o o\nR o o\n", Verdict::Unsolvable, -1, "", 1.0},
    // One meeting tile only: both cannot stand on it.
    {"OneMeetingTile", "Z o *\nR o o\n", Verdict::Unsolvable, -1, "", 1.0},
    {"NoRevu", "Z * o *\n", Verdict::NotPlayable, -1, "/tiles: no end tile (Revu's)"},
    {"TwoZadas", "Z * Z R *\n", Verdict::NotPlayable, -1, "a second start tile"},
};

class KnownBoards : public ::testing::TestWithParam<Known> {};

TEST_P(KnownBoards, TheProofGivesTheKnownAnswer) {
  const Known& k = GetParam();
  const ProofAnswer a = LiveProof::prove(7, level_of(k.board));
  EXPECT_EQ(a.revision, 7u);
  EXPECT_EQ(verdict_name(a.verdict), verdict_name(k.verdict)) << a.problem;
  EXPECT_EQ(a.optimum, k.optimum);
  if (k.verdict == Verdict::Solvable) {
    EXPECT_EQ(static_cast<int>(a.path.size()), k.optimum);
    EXPECT_GT(a.liveStates, 0u);
  }
  if (k.verdict == Verdict::NotPlayable) {
    EXPECT_NE(a.problem.find(k.problem), std::string::npos) << a.problem;
    EXPECT_FALSE(a.deadEndShare);
  } else {
    // Every board of these small levels is walked, so the share of dead ends is known; a level
    // whose start can still win is never all dead ends.
    ASSERT_TRUE(a.deadEndShare);
    if (k.deadEnds) {
      EXPECT_DOUBLE_EQ(*a.deadEndShare, *k.deadEnds);
    }
    if (k.verdict == Verdict::Solvable) {
      EXPECT_LT(*a.deadEndShare, 1.0);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(SmallBoards, KnownBoards, ::testing::ValuesIn(kKnown),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LiveProof, TheStoredSolutionIsCheckedAgainstTheBoardAsItStands) {
  // Both walk right onto the meeting tiles at the end of their rows.
  Level level = level_of("Z o o *\nR o o *\n");
  level.hints = {hint{MoveDir::Right}, hint{MoveDir::Right}, hint{MoveDir::Right}};
  EXPECT_TRUE(LiveProof::prove(0, level).solutionWins);
  EXPECT_TRUE(solution_wins(level));
  level.hints = {hint{MoveDir::Down}};
  EXPECT_FALSE(LiveProof::prove(0, level).solutionWins) << "Revu walks off the board";
  level.hints.clear();
  EXPECT_FALSE(solution_wins(level)) << "no solution wins nothing";
}

TEST(LiveProof, ABoardBeyondTheStateLimitIsUnprovenNotUnsolvable) {
  // An open floor with no meeting tile: many boards, no win, far more than the limit of 3.
  const ProofAnswer a = LiveProof::prove(0, level_of("o o o o o\nobo obo o\nZ o o o R\n"), 3);
  EXPECT_EQ(a.verdict, Verdict::Unproven);
}

TEST(LiveProof, ALevelLargerThanTheWholeWalkStillGetsItsShortestWinFromTheSearch) {
  // Seven boards: more than three are walked whole, but the search meets the win at its second move.
  const ProofAnswer a = LiveProof::prove(0, level_of("Z L .E\nR s * oB\n"), 3);
  EXPECT_EQ(a.verdict, Verdict::Solvable);
  EXPECT_EQ(a.optimum, 2);
  EXPECT_EQ(a.path.size(), 2u);
  EXPECT_FALSE(a.deadEndShare) << "not known without the whole walk";
}

TEST(LiveProof, TheWorkerAnswersTheNewestRevision) {
  LiveProof proof;
  proof.submit(1, level_of("Z o R\n"));
  proof.submit(2, level_of("Z * r oB\n"));
  ASSERT_TRUE(proof.wait(std::chrono::seconds(10)));
  std::optional<ProofAnswer> a = proof.take();
  ASSERT_TRUE(a);
  EXPECT_EQ(a->revision, 2u) << "the older request was dropped or answered first and replaced";
  EXPECT_TRUE(a->solvable());
  EXPECT_FALSE(proof.take()) << "an answer is taken once";
}

}  // namespace
}  // namespace game::editor
