// The hint from here: the next swipe of a shortest win from the board as it stands, or word that
// no win can be reached from it any more.
#pragma once

#include "game/rules/Rules.h"
#include "game/rules/Solver.h"
#include "game/rules/WinDistances.h"

#include <cstdint>
#include <string_view>

namespace game::rules {

enum class HintKind : std::uint8_t {
  Step,     // `dir` is the first swipe of a shortest win
  NoWin,    // the characters cannot meet any more (a fall, or a board that leads only to dead ends)
  Unknown,  // the question could not be answered within the limits given
};

struct HintAnswer {
  HintKind kind = HintKind::Unknown;
  MoveDir dir = MoveDir::None;  // Step
  int movesLeft = 0;            // Step: the length of the shortest win from here, this swipe included

  bool operator==(const HintAnswer&) const = default;
};

// From the level's table: of the four swipes, in the order Up, Right, Down, Left, the first that
// wins at once or leads one swipe nearer to a win. The same board always gets the same answer.
// Unknown when the table does not know the board.
HintAnswer hint_from_here(const Rules& rules, const WinDistances& table, const State& state);

// Without a table (a level too large for one): the first swipe of the shortest win that the search
// from here finds. Unknown when the search reaches its limits first.
HintAnswer hint_by_search(const Board& board, const State& state, const SolveLimits& limits = {});

// "Up" ... for a step, "none" for no win, "unknown": what the simulator prints.
std::string_view hint_text(const HintAnswer& answer);

}  // namespace game::rules
