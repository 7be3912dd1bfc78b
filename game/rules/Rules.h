// The rules of the board as a function: a state and a swipe in, the next state and the timed log
// of what happened out. No objects, no engine; the board's components show the log.
//
// A swipe is played whole on a board at rest: Zada is asked to step, then Revu, both in the
// swipe's frame; steps, pushes, shoves, conveyor rides, lift moves, steps down, falls and the
// meeting then follow frame by frame as the game's clock runs them, until everything has stopped.
#pragma once

#include "game/rules/Board.h"
#include "game/rules/Events.h"
#include "game/rules/State.h"

#include <array>
#include <cstdint>

namespace game::rules {

enum class Outcome : std::uint8_t {
  Ignored,  // nothing is taken: the level is over (met or lost), or no direction
  Blocked,  // both characters were asked and neither started a step: no move counted
  Counted,  // at least one character started a step: the move counter went up
  Endless,  // the board never came to rest (a conveyor loop): given up after kMaxSwipeFrames
};
std::string_view outcome_name(Outcome outcome);

// One swipe's result.
struct Turn {
  Outcome outcome = Outcome::Ignored;
  State state;
  EventLog events;
  int settle_frame = 0;  // the frame in which the last move of the swipe ends
};

class Rules {
 public:
  // The board must outlive the rules.
  explicit Rules(const Board& board);

  const Board& board() const { return board_; }
  State start() const { return start_state(board_); }

  // Plays one swipe on a board at rest: the state it comes to rest in, and what happened.
  Turn play(const State& state, MoveDir dir) const;
  // The same in place: `state` becomes the next state. `events` (may be null) receives the log,
  // `settle_frame` (may be null) the frame in which the last move ends.
  Outcome advance(State& state, MoveDir dir, EventLog* events = nullptr, int* settle_frame = nullptr) const;

  // Clock tables, shared by every swipe on this board.
  float ease_step(int frame) const { return ease_step_[static_cast<std::size_t>(frame)]; }
  float ease_slide(int frame) const { return ease_slide_[static_cast<std::size_t>(frame)]; }

 private:
  const Board& board_;
  std::array<float, kStepFrames + 1> ease_step_{};
  std::array<float, kSlideFrames + 1> ease_slide_{};
};

}  // namespace game::rules
