// A level in play on the rules: its state, the history of steps undo can take back (each counted
// move, and each restart, with the state it started from), the steps undone that redo can play
// again, and the restart to the level's start.
#pragma once

#include "game/rules/Rules.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace game::rules {

// One step of the history: a counted move (its swipe) or a restart, and the state it started from.
struct PlayStep {
  enum class Kind : std::uint8_t { Move, Restart };
  Kind kind = Kind::Move;
  MoveDir dir = MoveDir::None;  // Move
  State before;
};

class LevelPlay {
 public:
  // The rules (and their board) must outlive the play.
  explicit LevelPlay(const Rules& rules);

  const Rules& rules() const { return rules_; }
  const Board& board() const { return rules_.board(); }
  const State& state() const { return state_; }

  // One swipe. A counted move first keeps the state it started from, for undo. A swipe that changes
  // the board is a new move: the steps undone before it can no longer be redone. `events` and
  // `settle_frame` as Rules::play.
  Outcome swipe(MoveDir dir, EventLog* events = nullptr, int* settle_frame = nullptr);

  // A step to take back, with the level neither won nor lost.
  bool can_undo() const;
  // Takes back the last step whole: after a move, the state that move started from; after a
  // restart, the play as it stood before it. It can then be redone. False (and nothing changes)
  // when there is none to take back.
  bool undo();
  // Whether the last step taken back can be played again: no new move was made since, and the
  // level is neither won nor lost.
  bool can_redo() const;
  // The step redo would play: a move (its swipe) or a restart; nothing when there is none.
  std::optional<PlayStep> next_redo() const;
  // Plays again the last step taken back: its swipe (a move counted like the first time, `events`
  // and `settle_frame` as for swipe), or its restart. What was redone, or nothing (and nothing
  // changes) when redo cannot act.
  std::optional<PlayStep::Kind> redo(EventLog* events = nullptr, int* settle_frame = nullptr);

  // Back to the level's start as a step of its own: undo right after it brings the play back as it
  // stood. A restart from the start, or from a level won or lost, keeps no step (after a fall,
  // nothing is taken back).
  void restart();
  // Back to the level's start, with nothing to undo or redo.
  void reset();
  // Takes the loss away without moving anything (a hint after a fall does this, then restarts).
  void clear_loss() { state_.isGameOver = false; }

  // The steps undo can take back, oldest first.
  const std::vector<PlayStep>& undo_stack() const { return undo_; }
  // The steps redo can play again, the next one last.
  const std::vector<PlayStep>& redo_stack() const { return redo_; }

 private:
  Outcome play(MoveDir dir, EventLog* events, int* settle_frame);
  void restart_keeping_redo();

  const Rules& rules_;
  State state_;
  std::vector<PlayStep> undo_;
  std::vector<PlayStep> redo_;
};

}  // namespace game::rules
