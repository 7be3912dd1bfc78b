// The hint from here (see HintFromHere.h).
#include "game/rules/HintFromHere.h"

#include <array>

namespace game::rules {
namespace {
// Finds the next swipe from a given state, either by looking up distances in the table or by a
// fresh search, and turns the answer into a word. The trial swipes run on copies, so the caller's
// state stays as it was. The order of kDirs settles ties between equally short wins.
constexpr std::array<MoveDir, 4> kDirs = {MoveDir::Up, MoveDir::Right, MoveDir::Down, MoveDir::Left};
}  // namespace

HintAnswer hint_from_here(const Rules& rules, const WinDistances& table, const State& state) {
  const std::optional<int> here = table.distance(state);
  if (!here) return {};
  // At distance 0 no swipe can bring the win nearer, so there is no step to give.
  if (*here == WinDistances::kNoWin || *here == 0) return {HintKind::NoWin};
  for (const MoveDir dir : kDirs) {
    State next = state;
    const Outcome outcome = rules.advance(next, dir);
    if (outcome != Outcome::Counted) continue;
    // From distance 3 this looks for a board at 2. A board the table does not know yields an empty
    // optional, which equals no number and is passed over.
    if (table.distance(next) == *here - 1) return {HintKind::Step, dir, *here};
  }
  return {};  // not reached: a board at distance d has a swipe to one at d - 1
}

HintAnswer hint_by_search(const Board& board, const State& state, const SolveLimits& limits) {
  const SolveResult result = solve(board, state, limits);
  switch (result.status) {
    case SolveStatus::Solved:
      return {HintKind::Step, result.path.front(), result.optimum};
    case SolveStatus::Unsolvable:
      return {HintKind::NoWin};
    // The search stopped without ruling a win out, so this must not be reported as NoWin.
    case SolveStatus::Unproven:
      break;
  }
  return {};
}

std::string_view hint_text(const HintAnswer& answer) {
  switch (answer.kind) {
    case HintKind::Step:
      return enum_name(answer.dir);
    case HintKind::NoWin:
      return "none";
    case HintKind::Unknown:
      break;
  }
  return "unknown";
}

}  // namespace game::rules
