// The rules against hand-worked swipes: steps, pushes, shoves, conveyors, lifts, falls.
#include "RulesFixtures.h"

#include <gtest/gtest.h>

#include <climits>

namespace game::rules {
namespace {

using testing::at;
using testing::Table;

// Revu's row for cases about Zada: a fixed raised tile stops every swipe to the right.
constexpr const char* kRevuParked = "R oB\n";

struct SwipeCase {
  const char* name;
  std::string board;  // Zada's rows first; Revu parked on the bottom row unless the board says
  const char* script;
  const char* zada;
  const char* revu;
  int moves;
  bool met;
  bool over;
  const char* first_loose;  // position of the first loose tile afterwards, or "" when none
};

class SwipeCases : public ::testing::TestWithParam<SwipeCase> {};

TEST_P(SwipeCases, EndsAsTheGameWould) {
  const SwipeCase& c = GetParam();
  Table t(c.board);
  t.script(c.script);
  const State& w = t.state();
  EXPECT_EQ(at(t.where(Who::Zada)), c.zada);
  EXPECT_EQ(at(t.where(Who::Revu)), c.revu);
  EXPECT_EQ(w.moves, c.moves);
  EXPECT_EQ(w.theyMet, c.met);
  EXPECT_EQ(w.isGameOver, c.over);
  if (*c.first_loose) {
    ASSERT_GT(t.board.loose_count, 0);
    EXPECT_EQ(at(t.loose(0)), c.first_loose);
  }
}

const SwipeCase kSwipeCases[] = {
    {"PlainStep", std::string("Z o o\n") + kRevuParked, "R", "(1.00, 0.10, 1.00)", "(0.00, 0.10, 0.00)", 1, false,
     false, ""},
    {"BothBlockedCountsNoMove", std::string("Z oB\n") + kRevuParked, "R", "(0.00, 0.10, 1.00)", "(0.00, 0.10, 0.00)", 0,
     false, false, ""},
    {"PushOntoGround", std::string("Z obo\n") + kRevuParked, "R", "(1.00, 0.10, 1.00)", "(0.00, 0.10, 0.00)", 1, false,
     false, "(2.00, 0.50, 1.00)"},
    {"PushOverEmptySlotDrops", std::string("Z ob.\n") + kRevuParked, "R", "(1.00, 0.10, 1.00)", "(0.00, 0.10, 0.00)", 1,
     false, false, "(2.00, -0.50, 1.00)"},
    {"PushOverSlotRecordDrops", std::string("Z ob_\n") + kRevuParked, "R", "(1.00, 0.10, 1.00)", "(0.00, 0.10, 0.00)",
     1, false, false, "(2.00, -0.50, 1.00)"},
    {"TwoRaisedInARowBlock", std::string("Z obobo\n") + kRevuParked, "R", "(0.00, 0.10, 1.00)", "(0.00, 0.10, 0.00)", 0,
     false, false, "(1.00, 0.50, 1.00)"},
    {"RaisedTileTwoAheadIsNoWall", std::string("Z o ob\n") + kRevuParked, "R", "(1.00, 0.10, 1.00)",
     "(0.00, 0.10, 0.00)", 1, false, false, "(2.00, 0.50, 1.00)"},
    {"StepOffTheBoardFalls", std::string("Z\n") + kRevuParked, "R", "(1.00, 0.10, 1.00)", "(0.00, 0.10, 0.00)", 1,
     false, true, ""},
    {"ConveyorsCarryToTheFirstPlainTile", std::string("Z > > o o\n") + kRevuParked, "R", "(3.00, 0.10, 1.00)",
     "(0.00, 0.10, 0.00)", 1, false, false, ""},
    {"ConveyorBlockedKeepsTheRider", std::string("Z > oB\n") + kRevuParked, "R", "(1.00, 0.10, 1.00)",
     "(0.00, 0.10, 0.00)", 1, false, false, ""},
    {"ConveyorPushesATile", std::string("Z > obo\n") + kRevuParked, "R", "(2.00, 0.10, 1.00)", "(0.00, 0.10, 0.00)", 1,
     false, false, "(3.00, 0.50, 1.00)"},
    {"ConveyorTurnsTheRide", "  o\nZ ^\nR oB\n", "R", "(1.00, 0.10, 2.00)", "(0.00, 0.10, 0.00)", 1, false, false, ""},
    // Zada behind Revu: Zada's probe is clear and Revu stands one ahead, so Zada shoves Revu.
    {"PartnerAheadIsShoved", "Z R o o\n", "R", "(1.00, 0.10, 0.00)", "(2.00, 0.10, 0.00)", 1, false, false, ""},
    // Revu behind Zada: Zada has already set off, Revu shoves her again (a second step tween).
    {"PartnerBehindShovesAgain", "R Z o o\n", "R", "(2.00, 0.10, 0.00)", "(1.00, 0.10, 0.00)", 1, false, false, ""},
    // A tile two ahead of Zada, Revu in front of it but blocked: Zada waits behind Revu.
    {"PartnerAheadBlockedStopsZada", "Z R oB\n", "R", "(0.00, 0.10, 0.00)", "(1.00, 0.10, 0.00)", 0, false, false, ""},
    // Zada is asked first: Revu ahead of her has not set off yet, so she waits; Revu pushes.
    {"PartnerAheadNotYetMovingBlocks", "Z R obo\n", "R", "(0.00, 0.10, 0.00)", "(2.00, 0.10, 0.00)", 1, false, false,
     "(3.00, 0.50, 0.00)"},
    // Zada pushes the tile ahead of her and Revu, behind her, walks on after her.
    {"PartnerAheadPushingIsFollowed", "R Z obo\n", "R", "(2.00, 0.10, 0.00)", "(1.00, 0.10, 0.00)", 1, false, false,
     "(3.00, 0.50, 0.00)"},
    {"MeetingWhenTheSecondArrives", "Z * r oB\n", "R", "(1.00, 0.10, 0.00)", "(2.00, 0.10, 0.00)", 1, true, false, ""},
    {"NoMeetingOffTheTiles", "Z o r oB\n", "R", "(1.00, 0.10, 0.00)", "(2.00, 0.10, 0.00)", 1, false, false, ""},
    // Zada reaches the lift as Revu reaches the switch: the lift rises one frame later, with her.
    {"LiftCarriesItsRider", "Z L o\nR s oB\n", "R", "(1.00, 0.60, 1.00)", "(1.00, 0.10, 0.00)", 1, false, false, ""},
    {"SecondFloorStepsOntoARaisedTile", "Z L ob\nR s oBoB\n", "R R", "(2.00, 0.60, 1.00)", "(1.00, 0.10, 0.00)", 2,
     false, false, "(2.00, 0.50, 1.00)"},
    {"SecondFloorStepsDownToTheGround", "Z L o\nR s oB\n", "R R", "(2.00, 0.10, 1.00)", "(1.00, 0.10, 0.00)", 2, false,
     false, ""},
    {"SecondFloorStepOverNothingFalls", "Z L\nR s oB\n", "R R", "(2.00, 0.10, 1.00)", "(1.00, 0.10, 0.00)", 2, false,
     true, ""},
    // Zada rides a conveyor onto the lift while it rises (Revu flipped the switch as she set off):
    // she ends inside the raised lift's box, her look down meets nothing and she falls.
    {"LiftRisesIntoARider", "Z > L\nR s oB\n", "R", "(2.00, 0.10, 1.00)", "(1.00, 0.10, 0.00)", 1, false, true, ""},
    {"GameOverIgnoresSwipes", std::string("Z\n") + kRevuParked, "R R", "(1.00, 0.10, 1.00)", "(0.00, 0.10, 0.00)", 1,
     false, true, ""},
};

INSTANTIATE_TEST_SUITE_P(Rules, SwipeCases, ::testing::ValuesIn(kSwipeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Revu, behind Zada, shoves her a second time as she sets off: both of her step tweens end in the
// same frame and both ends look down at the tile she arrives on, which is then her rest tile.
TEST(Rules, SecondShoveEndsBothStepsOnTheSameRestTile) {
  Table t("R Z o o\n");
  EventLog events;
  State s = t.rules.start();
  ASSERT_EQ(t.rules.advance(s, MoveDir::Right, &events), Outcome::Counted);
  int zada_arrivals = 0;
  for (const Event& e : events) zada_arrivals += e.kind == EventKind::Arrive && e.who == 0;
  EXPECT_EQ(zada_arrivals, 2);
  const int tile = t.board.cell(2, 0) >= 0 ? t.board.ground[static_cast<std::size_t>(t.board.cell(2, 0))] : -1;
  EXPECT_EQ(s.at(Who::Zada).rest, tile);
  EXPECT_EQ(at(character_position(t.board, s, Who::Zada)), "(2.00, 0.10, 0.00)");
}

TEST(Rules, SwitchFlipsOnceAndStaysOnRepeatedBlocks) {
  Table t("Z oB\nR s oB\n");
  t.play.swipe(MoveDir::Right);
  EXPECT_TRUE(t.state().liftOnOff);
  EXPECT_EQ(t.play.undo_stack().size(), 1u);
  t.play.swipe(MoveDir::Right);  // both blocked: Revu looks at the same tile again, no second flip
  EXPECT_TRUE(t.state().liftOnOff);
  EXPECT_EQ(t.state().moves, 1);
  EXPECT_EQ(t.play.undo_stack().size(), 1u);
}

TEST(Rules, ConveyorLoopNeverSettles) {
  Table t("Z > v\n  ^ <\nR oB\n");
  State s = t.rules.start();
  EXPECT_EQ(t.rules.advance(s, MoveDir::Right), Outcome::Endless);
}

// A state whose move count is at the counter's end (read from damaged bytes): a counted swipe
// leaves it there instead of running past it.
TEST(Rules, AMoveCountAtItsEndStaysThere) {
  Table t("Z o o\nR o o\n");
  State full = t.state();
  full.moves = INT_MAX;
  const Turn turn = t.rules.play(full, MoveDir::Right);
  EXPECT_EQ(turn.outcome, Outcome::Counted);
  EXPECT_EQ(turn.state.moves, INT_MAX);
}

}  // namespace
}  // namespace game::rules
