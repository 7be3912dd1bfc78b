// Undo and restart on the rules: whole moves taken back as the states they started from.
#include "RulesFixtures.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace game::rules {
namespace {

using testing::at;
using testing::Table;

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
  Table t(c.board);
  t.script(c.script);
  EXPECT_EQ(t.state().moves, c.moves);
  EXPECT_EQ(at(t.where(Who::Zada)), c.zada);
  EXPECT_EQ(at(t.where(Who::Revu)), c.revu);
  if (*c.first_loose) {
    EXPECT_EQ(at(t.loose(0)), c.first_loose);
  }
  if (*c.second_loose) {
    EXPECT_EQ(at(t.loose(1)), c.second_loose);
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

INSTANTIATE_TEST_SUITE_P(LevelPlay, UndoCases, ::testing::ValuesIn(kUndoCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LevelPlay, UndoOfALiftFlipPutsTheLiftAndItsRiderBack) {
  Table t("Z L o\nR s oB\n");
  t.play.swipe(MoveDir::Right);
  ASSERT_TRUE(t.state().liftOnOff);
  ASSERT_EQ(at(t.where(Who::Zada)), "(1.00, 0.60, 1.00)");
  ASSERT_TRUE(t.play.undo());
  EXPECT_FALSE(t.state().liftOnOff);
  EXPECT_FALSE(t.state().isLifted);
  EXPECT_EQ(at(t.first_lift()), "(1.00, 0.00, 1.00)");
  EXPECT_EQ(at(t.where(Who::Zada)), "(0.00, 0.10, 1.00)");
  EXPECT_TRUE(t.play.undo_stack().empty());
  // The same move again flips and carries her again.
  t.play.swipe(MoveDir::Right);
  EXPECT_EQ(at(t.where(Who::Zada)), "(1.00, 0.60, 1.00)");
}

// Zada steps onto a meeting tile and is undone off it: her meeting flag must go with her, or
// Revu reaching his meeting tile next, while she bumps where she stands, would win the level.
TEST(LevelPlay, UndoOffAMeetingTileClearsTheFlag) {
  Table t("  oB\nZ o * oB\n  *\nR o o oB\n");
  t.script("R R");  // Zada onto the meeting tile, Revu onto plain floor
  ASSERT_TRUE(t.state().at(Who::Zada).onWinPos);
  t.play.undo();
  EXPECT_FALSE(t.state().at(Who::Zada).onWinPos);
  t.play.swipe(MoveDir::Up);  // Zada bumps on plain floor; Revu steps onto his meeting tile
  EXPECT_EQ(at(t.where(Who::Revu)), "(1.00, 0.10, 1.00)");
  EXPECT_FALSE(t.state().theyMet);
}

// Undo gives back the very state a move started from, flags included: Zada back on her start
// tile, a meeting tile, counts as on it exactly as she did at the start (not yet: she has not
// arrived there), and as she did after an arrival there.
TEST(LevelPlay, UndoBackOntoAMeetingTileGivesItsFlagBack) {
  Table t("z o * o oB\nR o o o oB\n");
  t.play.swipe(MoveDir::Right);  // Zada leaves her meeting start tile, Revu reaches plain floor
  t.play.swipe(MoveDir::Right);  // Zada onto a meeting tile
  ASSERT_TRUE(t.state().at(Who::Zada).onWinPos);
  t.play.swipe(MoveDir::Right);  // and off it, onto plain floor
  t.play.undo();
  EXPECT_TRUE(t.state().at(Who::Zada).onWinPos);
  t.play.undo();
  t.play.undo();
  EXPECT_EQ(t.state(), t.rules.start());
  EXPECT_FALSE(t.state().at(Who::Zada).onWinPos);
}

// A swipe that blocks both characters is no move: undo then takes back the move before it whole,
// and repeating that move sets off what it set off the first time (here: the switch flips again).
TEST(LevelPlay, UndoAfterABlockedSwipeStillLetsTheMoveRepeat) {
  Table t("Z s oB\nR o oB\n");
  t.play.swipe(MoveDir::Right);  // Zada onto the switch, Revu onto plain floor
  ASSERT_TRUE(t.state().liftOnOff);
  ASSERT_EQ(t.play.swipe(MoveDir::Right), Outcome::Blocked);  // both bump into the walls
  ASSERT_TRUE(t.play.undo());
  EXPECT_EQ(t.state(), t.rules.start());
  ASSERT_EQ(t.play.swipe(MoveDir::Right), Outcome::Counted);
  EXPECT_TRUE(t.state().liftOnOff);
}

TEST(LevelPlay, UndoIsRefusedOnceTheyHaveMet) {
  Table t("Z * r oB\n");
  t.play.swipe(MoveDir::Right);
  ASSERT_TRUE(t.state().theyMet);
  EXPECT_FALSE(t.play.can_undo());
  EXPECT_FALSE(t.play.undo());
  EXPECT_TRUE(t.state().theyMet);
}

TEST(LevelPlay, ResetClearsHistory) {
  Table t("Z obo o\nR o oB\n");
  t.script("R R");
  ASSERT_FALSE(t.play.undo_stack().empty());
  t.play.reset();
  EXPECT_TRUE(t.play.undo_stack().empty());
  EXPECT_FALSE(t.play.undo());
  EXPECT_EQ(t.state(), t.rules.start());
}

// Redo and the undoable restart, as scripts: R/L/U/D swipe, Z undoes, Y redoes, X restarts.
struct RedoCase {
  const char* name;
  const char* script;
  int moves;
  const char* zada;
  bool can_undo;
  bool can_redo;
};

class RedoCases : public ::testing::TestWithParam<RedoCase> {};

TEST_P(RedoCases, PlayTheStepsTakenBackAgain) {
  const RedoCase& c = GetParam();
  // Walls on the left (x 0), a loose tile ahead of Zada (x 4), a wall at the end of Revu's row.
  Table t("oBo o o o o o\noBZ o o obo o\noBR o o o o oB\n");
  std::istringstream in(c.script);
  std::string token;
  while (in >> token) {
    if (token == "Y")
      t.play.redo();
    else if (token == "X")
      t.play.restart();
    else
      t.script(token);
  }
  EXPECT_EQ(t.state().moves, c.moves);
  EXPECT_EQ(at(t.where(Who::Zada)), c.zada);
  EXPECT_EQ(t.play.can_undo(), c.can_undo);
  EXPECT_EQ(t.play.can_redo(), c.can_redo);
}

const RedoCase kRedoCases[] = {
    {"RedoAfterUndo", "R R Z Y", 2, "(3.00, 0.10, 1.00)", true, false},
    {"TwoUndosTwoRedos", "R R R Z Z Y Y", 3, "(4.00, 0.10, 1.00)", true, false},
    {"RedoOnlyWhatWasUndone", "R R Z Y Y", 2, "(3.00, 0.10, 1.00)", true, false},
    {"ANewMoveEndsRedo", "R R Z U Y", 2, "(2.00, 0.10, 2.00)", true, false},
    // Against the walls nothing moves, so nothing that could be redone is lost.
    {"ABumpThatChangesNothingKeepsRedo", "L R Z L Y", 1, "(2.00, 0.10, 1.00)", true, false},
    {"NothingToRedoAtTheStart", "Y", 0, "(1.00, 0.10, 1.00)", false, false},
    {"UndoRightAfterARestartBringsThePositionBack", "R R X Z", 2, "(3.00, 0.10, 1.00)", true, true},
    {"TheMovesBeforeTheRestartUndoOneByOne", "R R X Z Z", 1, "(2.00, 0.10, 1.00)", true, true},
    {"ARestartUndoneCanBeRedone", "R R X Z Y", 0, "(1.00, 0.10, 1.00)", true, false},
    {"ARestartAtTheStartIsNoStep", "X Z", 0, "(1.00, 0.10, 1.00)", false, false},
    // The redo is the same move again, its push included.
    {"RedoOfAPushPushesAgain", "R R R Z Y", 3, "(4.00, 0.10, 1.00)", true, false},
};

INSTANTIATE_TEST_SUITE_P(LevelPlay, RedoCases, ::testing::ValuesIn(kRedoCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LevelPlay, ARedoneMoveIsTheSameTurnAsTheFirstTime) {
  Table t("Z o obo o\nR o o o oB\n");
  t.script("R");
  EventLog first, again;
  const State before = t.state();
  ASSERT_EQ(t.play.swipe(MoveDir::Right, &first), Outcome::Counted);
  const State after = t.state();
  ASSERT_TRUE(t.play.undo());
  EXPECT_EQ(t.play.next_redo()->dir, MoveDir::Right);
  ASSERT_EQ(t.play.redo(&again), PlayStep::Kind::Move);
  EXPECT_EQ(t.state(), after);
  EXPECT_EQ(again.size(), first.size());
  EXPECT_EQ(t.play.undo_stack().back().before, before);
}

TEST(LevelPlay, ARestartAfterAFallKeepsNothingToUndo) {
  Table t("Z o\nR o oB\n");
  t.script("R R");  // Zada walks off the edge
  ASSERT_TRUE(t.state().isGameOver);
  t.play.restart();
  EXPECT_EQ(t.state(), t.rules.start());
  EXPECT_FALSE(t.play.can_undo());
  EXPECT_FALSE(t.play.can_redo());
}

TEST(LevelPlay, NeitherUndoNorRedoOnceWon) {
  Table t("Z * r oB\n");
  t.script("R");
  ASSERT_TRUE(t.state().theyMet);
  EXPECT_FALSE(t.play.can_undo());
  EXPECT_FALSE(t.play.can_redo());
  EXPECT_FALSE(t.play.redo());
  EXPECT_TRUE(t.state().theyMet);
}

}  // namespace
}  // namespace game::rules
