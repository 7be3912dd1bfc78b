// A level in play: swipes, the undo stack and the restart.
#include "game/rules/LevelPlay.h"

namespace game::rules {

namespace {
// Room kept ahead in the undo stack, so the moves of a level rarely grow it while playing.
constexpr std::size_t kUndoReserve = 64;
}  // namespace

LevelPlay::LevelPlay(const Rules& rules) : rules_(rules), state_(rules.start()) {
  undo_.reserve(kUndoReserve);
}

Outcome LevelPlay::swipe(MoveDir dir, EventLog* events, int* settle_frame) {
  const State before = state_;
  const Outcome outcome = rules_.advance(state_, dir, events, settle_frame);
  if (outcome == Outcome::Counted || (outcome == Outcome::Endless && state_.moves > before.moves))
    undo_.push_back(before);
  return outcome;
}

bool LevelPlay::can_undo() const {
  return !undo_.empty() && !state_.over() && !state_.ch[0].isFalling && !state_.ch[1].isFalling;
}

bool LevelPlay::undo() {
  if (!can_undo()) return false;
  state_ = undo_.back();
  undo_.pop_back();
  return true;
}

void LevelPlay::reset() {
  state_ = rules_.start();
  undo_.clear();
}

}  // namespace game::rules
