// One swipe on the packed state, through the clock.
#include "game/rules/Rules.h"

#include "game/rules/SwipeClock.h"
#include "platform/tween/Easing.h"

namespace game::rules {

// The switch has no default case; a value outside the enumerators falls through to the "?" at the
// end.
std::string_view outcome_name(Outcome outcome) {
  switch (outcome) {
    case Outcome::Ignored:
      return "ignored";
    case Outcome::Blocked:
      return "blocked";
    case Outcome::Counted:
      return "counted";
    case Outcome::Endless:
      return "endless";
  }
  return "?";
}

// Each table has one entry more than its frame count, so both ends of a move can be read: entry 0
// is the curve at 0 and entry kStepFrames or kSlideFrames the curve at 1.
Rules::Rules(const Board& board) : board_(board) {
  // The game's moves ease out exponentially; the clock reads the curve at whole frames.
  for (int k = 0; k <= kStepFrames; ++k)
    ease_step_[static_cast<std::size_t>(k)] =
        platform::evaluate(platform::Ease::OutExpo, static_cast<float>(k) / static_cast<float>(kStepFrames));
  for (int k = 0; k <= kSlideFrames; ++k)
    ease_slide_[static_cast<std::size_t>(k)] =
        platform::evaluate(platform::Ease::OutExpo, static_cast<float>(k) / static_cast<float>(kSlideFrames));
}

// An ignored swipe leaves `state` untouched. An endless one is still packed, so `state` then holds
// the board as the clock left it.
Outcome Rules::advance(State& state, MoveDir dir, EventLog* events, int* settle_frame) const {
  ClockBoard w;
  unpack(board_, state, w);
  const Outcome outcome = play_on_clock(*this, w, dir, events, settle_frame);
  if (outcome != Outcome::Ignored) pack(board_, w, state);
  return outcome;
}

// Works on a copy, so the caller's state stays as it was.
Turn Rules::play(const State& state, MoveDir dir) const {
  Turn turn;
  turn.state = state;
  turn.outcome = advance(turn.state, dir, &turn.events, &turn.settle_frame);
  return turn;
}

}  // namespace game::rules
