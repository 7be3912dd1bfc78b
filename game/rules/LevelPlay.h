// A level in play on the rules: its state, the stack of states before each counted move (undo
// takes the last one back whole) and the restart to the level's start.
#pragma once

#include "game/rules/Rules.h"

#include <vector>

namespace game::rules {

class LevelPlay {
 public:
  // The rules (and their board) must outlive the play.
  explicit LevelPlay(const Rules& rules);

  const Rules& rules() const { return rules_; }
  const Board& board() const { return rules_.board(); }
  const State& state() const { return state_; }

  // One swipe. A counted move first keeps the state it started from, for undo. `events` and
  // `settle_frame` as Rules::play.
  Outcome swipe(MoveDir dir, EventLog* events = nullptr, int* settle_frame = nullptr);

  // A counted move to take back, with the level neither won nor lost.
  bool can_undo() const;
  // Takes back the last counted move whole: the state is the one that move started from. False
  // (and nothing changes) when there is none to take back.
  bool undo();
  // Back to the level's start, with nothing to undo.
  void reset();
  // Takes the loss away without moving anything (a hint after a fall does this, then restarts).
  void clear_loss() { state_.isGameOver = false; }

  // The states kept for undo, oldest first.
  const std::vector<State>& undo_stack() const { return undo_; }

 private:
  const Rules& rules_;
  State state_;
  std::vector<State> undo_;
};

}  // namespace game::rules
