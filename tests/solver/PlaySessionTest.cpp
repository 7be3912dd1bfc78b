// Undo and reset in the rules model's play session: whole moves taken back, flags recomputed.
#include "SolverFixtures.h"

#include <gtest/gtest.h>

namespace game::solver {
namespace {

using testing::at;
using testing::board_of;
using testing::play;

struct UndoCase {
  const char* name;
  const char* board;
  const char* script;  // ends with the undos under test
  int moves;
  const char* zada;
  const char* revu;
  const char* first_loose;
  const char* second_loose;
};

class UndoCases : public ::testing::TestWithParam<UndoCase> {};

TEST_P(UndoCases, TakesBackWholeMoves) {
  const UndoCase& c = GetParam();
  const Board board = board_of(c.board);
  PlaySession session(board);
  play(session, c.script);
  const World& w = session.world();
  EXPECT_EQ(w.moves, c.moves);
  EXPECT_EQ(at(w.ch[kZada].pos), c.zada);
  EXPECT_EQ(at(w.ch[kRevu].pos), c.revu);
  if (*c.first_loose) {
    EXPECT_EQ(at(w.dyn[0]), c.first_loose);
  }
  if (*c.second_loose) {
    EXPECT_EQ(at(w.dyn[1]), c.second_loose);
  }
}

const UndoCase kUndoCases[] = {
    // Three moves, the second a push: the third is taken back (characters only), then the second.
    {"PushThenStep", "  o o o\nZ o obo\nR o o oB\n", "R R U Z Z", 1, "(1.00, 0.10, 1.00)", "(1.00, 0.10, 0.00)",
     "(2.00, 0.50, 1.00)", ""},
    // Both characters push a tile in one move: both go back.
    {"TwoPushesInOneMove", "Z obo\nR obo\n", "R Z", 0, "(0.00, 0.10, 1.00)", "(0.00, 0.10, 0.00)", "(1.00, 0.50, 1.00)",
     "(1.00, 0.50, 0.00)"},
    // A conveyor ride set off by the move pushes a tile: it belongs to the move and goes back.
    {"ConveyorPushBelongsToTheMove", "Z > obo\nR oB\n", "R Z", 0, "(0.00, 0.10, 1.00)", "(0.00, 0.10, 0.00)",
     "(2.00, 0.50, 1.00)", ""},
    // A tile pushed twice in one move (by Zada, then by her conveyor ride) ends where it began.
    {"TilePushedTwiceReturnsToItsStart", "Z >bo o\nR oB\n", "R Z", 0, "(0.00, 0.10, 1.00)", "(0.00, 0.10, 0.00)",
     "(1.00, 0.50, 1.00)", ""},
    {"UndoAtTheStartDoesNothing", "Z o\nR oB\n", "Z", 0, "(0.00, 0.10, 1.00)", "(0.00, 0.10, 0.00)", "", ""},
    {"UndoAfterAFallIsIgnored", "Z\nR oB\n", "R Z", 1, "(1.00, 0.10, 1.00)", "(0.00, 0.10, 0.00)", "", ""},
    {"ResetBringsEverythingBack", "Z obo o\nR o oB\n", "R R X", 0, "(0.00, 0.10, 1.00)", "(0.00, 0.10, 0.00)",
     "(1.00, 0.50, 1.00)", ""},
};

INSTANTIATE_TEST_SUITE_P(Session, UndoCases, ::testing::ValuesIn(kUndoCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PlaySession, UndoOfALiftFlipPutsTheLiftAndItsRiderBack) {
  const Board board = board_of("Z L o\nR s oB\n");
  PlaySession session(board);
  session.swipe(MoveDir::Right);
  ASSERT_TRUE(session.world().liftOnOff);
  ASSERT_EQ(at(session.world().ch[kZada].pos), "(1.00, 0.60, 1.00)");
  ASSERT_TRUE(session.undo());
  const World& w = session.world();
  EXPECT_FALSE(w.liftOnOff);
  EXPECT_FALSE(w.isLifted);
  EXPECT_EQ(at(w.dyn[static_cast<std::size_t>(board.loose_count)]), "(1.00, 0.00, 1.00)");
  EXPECT_EQ(at(w.ch[kZada].pos), "(0.00, 0.10, 1.00)");
  EXPECT_EQ(session.undo_records(), 0u);
  // The same move again flips and carries her again.
  session.swipe(MoveDir::Right);
  EXPECT_EQ(at(session.world().ch[kZada].pos), "(1.00, 0.60, 1.00)");
}

// Zada steps onto a meeting tile and is undone off it: her meeting flag must go with her, or
// Revu reaching his meeting tile next, while she bumps where she stands, would win the level.
TEST(PlaySession, UndoOffAMeetingTileClearsTheFlag) {
  const Board board = board_of("  oB\nZ o * oB\n  *\nR o o oB\n");
  PlaySession session(board);
  play(session, "R R");  // Zada onto the meeting tile, Revu onto plain floor
  ASSERT_TRUE(session.world().ch[kZada].onWinPos);
  session.undo();
  EXPECT_FALSE(session.world().ch[kZada].onWinPos);
  session.swipe(MoveDir::Up);  // Zada bumps on plain floor; Revu steps onto his meeting tile
  EXPECT_EQ(at(session.world().ch[kRevu].pos), "(1.00, 0.10, 1.00)");
  EXPECT_FALSE(session.world().theyMet);
}

TEST(PlaySession, UndoBackOntoAMeetingTileSetsTheFlag) {
  const Board board = board_of("z o oB\nR o * oB\n");
  PlaySession session(board);
  session.swipe(MoveDir::Right);  // Zada leaves her meeting start tile, Revu reaches plain floor
  session.swipe(MoveDir::Right);  // Zada bumps, Revu reaches the meeting tile: Zada is off hers
  ASSERT_FALSE(session.world().theyMet);
  session.undo();
  session.undo();  // Zada back on her start tile, which is a meeting tile
  EXPECT_TRUE(session.world().ch[kZada].onWinPos);
}

TEST(PlaySession, ResetClearsHistory) {
  const Board board = board_of("Z obo o\nR o oB\n");
  PlaySession session(board);
  play(session, "R R");
  ASSERT_GT(session.undo_records(), 0u);
  session.reset();
  EXPECT_EQ(session.undo_records(), 0u);
  EXPECT_TRUE(session.last_tiles(kZada).empty());
  EXPECT_FALSE(session.undo());
  EXPECT_EQ(session.world(), initial_world(board));
}

}  // namespace
}  // namespace game::solver
