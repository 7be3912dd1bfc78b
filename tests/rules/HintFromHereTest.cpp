// The hint from here against the search: on positions reached by playing catalogue levels and
// generated boards, the step shown must start a shortest win (the search from the board after it
// wins one swipe sooner), and a board the search proves hopeless must be told so.
#include "RulesFixtures.h"

#include "game/rules/Generator.h"
#include "game/rules/HintFromHere.h"
#include "game/rules/StateCodec.h"
#include "game/state/LevelFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace game::rules {
namespace {

using testing::board_of;

constexpr MoveDir kDirs[] = {MoveDir::Up, MoveDir::Right, MoveDir::Down, MoveDir::Left};

// Every position reachable from the start without the level ending, in the order found, at most
// `most`; the move count set to 0 (it plays no part in the rules).
std::vector<State> reachable(const Rules& rules, std::size_t most) {
  std::set<std::string> seen;
  std::vector<State> found = {rules.start()};
  seen.insert(state_to_text(rules.board(), found[0]));
  for (std::size_t at = 0; at < found.size() && found.size() < most; ++at) {
    for (const MoveDir dir : kDirs) {
      State next = found[at];
      const Outcome outcome = rules.advance(next, dir);
      if (outcome != Outcome::Counted || next.over()) continue;
      next.moves = 0;
      if (seen.insert(state_to_text(rules.board(), next)).second) found.push_back(next);
    }
  }
  return found;
}

Level catalogue_level(int index) {
  char name[32];
  std::snprintf(name, sizeof name, "%03d.json", index);
  LevelFileResult r = read_level_file(std::filesystem::path(ZR_SOURCE_DIR) / "content" / "levels" / name);
  EXPECT_TRUE(r) << r.error;
  return r ? *r.level : Level{};
}

struct Checked {
  std::size_t positions = 0;
  std::size_t hopeless = 0;
};

// Checks the hint of every `every`-th reachable position of `level` against the search.
void check_hints(const Level& level, std::size_t every, Checked& checked) {
  const auto board = build_board(level);
  ASSERT_TRUE(board) << level.name;
  const Rules rules(*board);
  const WinDistances table = WinDistances::explore(*board);
  ASSERT_TRUE(table.complete()) << level.name;
  const std::vector<State> positions = reachable(rules, 20'000);
  for (std::size_t i = 0; i < positions.size(); i += every) {
    const State& here = positions[i];
    const HintAnswer hint = hint_from_here(rules, table, here);
    const SolveResult search = solve(*board, here);
    const std::string where = level.name + " position " + std::to_string(i) + " " + state_to_text(*board, here);
    ++checked.positions;
    if (search.status == SolveStatus::Unsolvable) {
      EXPECT_EQ(hint.kind, HintKind::NoWin) << where;
      ++checked.hopeless;
      continue;
    }
    ASSERT_EQ(search.status, SolveStatus::Solved) << where;
    ASSERT_EQ(hint.kind, HintKind::Step) << where;
    EXPECT_EQ(hint.movesLeft, search.optimum) << where;
    EXPECT_EQ(hint_by_search(*board, here).movesLeft, search.optimum) << where;
    State next = here;
    ASSERT_EQ(rules.advance(next, hint.dir), Outcome::Counted) << where;
    if (search.optimum == 1) {
      EXPECT_TRUE(next.theyMet && !next.isGameOver) << where;
    } else {
      EXPECT_EQ(solve(*board, next).optimum, search.optimum - 1) << where << " after " << enum_name(hint.dir);
    }
  }
}

TEST(HintFromHere, EveryStepShownStartsAShortestWinAndHopelessBoardsAreTold) {
  Checked checked;
  // Catalogue levels of each band (meeting, pushing, walls, conveyors, lifts, mixtures), with a
  // spread of their positions.
  for (const int index : {2, 9, 17, 30, 41, 55, 63, 80}) check_hints(catalogue_level(index), 7, checked);
  const char* kinds[] = {"push,still", "conveyor", "lift", "lift,push"};
  for (int i = 0; i < 8; ++i) {
    GeneratorOptions options;
    options.seed = 18;
    std::string error;
    ASSERT_TRUE(parse_kinds(kinds[i % 4], options.kinds, error)) << error;
    check_hints(random_board(options, i), 3, checked);
  }
  std::cout << "[ hints    ] " << checked.positions << " positions, " << checked.hopeless << " hopeless\n";
  EXPECT_GT(checked.hopeless, 0u) << "no hopeless position was among those checked";
}

TEST(HintFromHere, AFallOrAWinLeavesNothingToShow) {
  testing::Table t("Z o * .\nR o * oB\n");
  const WinDistances table = WinDistances::explore(t.board);
  t.script("R R");  // Zada meets Revu on the meeting tiles
  ASSERT_TRUE(t.state().theyMet);
  EXPECT_EQ(hint_from_here(t.rules, table, t.state()).kind, HintKind::NoWin);
  t.play.reset();
  t.script("U");  // both step off the far edge
  ASSERT_TRUE(t.state().isGameOver);
  EXPECT_EQ(hint_from_here(t.rules, table, t.state()).kind, HintKind::NoWin);
  EXPECT_EQ(hint_by_search(t.board, t.state()).kind, HintKind::NoWin);
}

TEST(HintFromHere, ALevelLargerThanTheTableAllowsIsLeftToTheSearch) {
  const Board board = board_of("Z o o o *\nR o o o *\no o o o o\n");
  const WinDistances small = WinDistances::explore(board, 3);
  EXPECT_EQ(small.status(), WinDistances::Status::TooLarge);
  const Rules rules(board);
  EXPECT_EQ(hint_from_here(rules, small, rules.start()).kind, HintKind::Unknown);
  EXPECT_EQ(hint_by_search(board, rules.start()), (HintAnswer{HintKind::Step, MoveDir::Right, 4}));
  SolveLimits tight;
  tight.max_states = 2;
  EXPECT_EQ(hint_by_search(board, rules.start(), tight).kind, HintKind::Unknown);
}

TEST(HintFromHere, AStopRequestEndsTheTableEarly) {
  std::stop_source stop;
  stop.request_stop();
  const WinDistances table =
      WinDistances::explore(board_of("Z o *\nR o *\n"), WinDistances::kDefaultMaxStates, stop.get_token());
  EXPECT_EQ(table.status(), WinDistances::Status::Stopped);
  EXPECT_EQ(table.distance(start_state(table.board())), std::nullopt);
}

}  // namespace
}  // namespace game::rules
