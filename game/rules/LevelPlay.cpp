// A level in play: swipes, the history of steps for undo and redo, and the restart.
#include "game/rules/LevelPlay.h"

namespace game::rules {

namespace {
// Room kept ahead in the undo stack, so the moves of a level rarely grow it while playing.
constexpr std::size_t kUndoReserve = 64;

bool falling(const State& s) {
  return s.ch[0].isFalling || s.ch[1].isFalling;
}
}  // namespace

LevelPlay::LevelPlay(const Rules& rules) : rules_(rules), state_(rules.start()) {
  undo_.reserve(kUndoReserve);
}

Outcome LevelPlay::play(MoveDir dir, EventLog* events, int* settle_frame) {
  const State before = state_;
  const Outcome outcome = rules_.advance(state_, dir, events, settle_frame);
  if (outcome == Outcome::Counted || (outcome == Outcome::Endless && state_.moves > before.moves))
    undo_.push_back({PlayStep::Kind::Move, dir, before});
  return outcome;
}

Outcome LevelPlay::swipe(MoveDir dir, EventLog* events, int* settle_frame) {
  const State before = state_;
  const Outcome outcome = play(dir, events, settle_frame);
  if (!(state_ == before)) redo_.clear();
  return outcome;
}

bool LevelPlay::can_undo() const {
  return !undo_.empty() && !state_.over() && !falling(state_);
}

bool LevelPlay::undo() {
  if (!can_undo()) return false;
  PlayStep step = undo_.back();
  undo_.pop_back();
  state_ = step.before;
  redo_.push_back(std::move(step));
  return true;
}

bool LevelPlay::can_redo() const {
  return !redo_.empty() && !state_.over() && !falling(state_);
}

std::optional<PlayStep> LevelPlay::next_redo() const {
  if (!can_redo()) return std::nullopt;
  return redo_.back();
}

std::optional<PlayStep::Kind> LevelPlay::redo(EventLog* events, int* settle_frame) {
  if (!can_redo()) return std::nullopt;
  const PlayStep step = redo_.back();
  redo_.pop_back();
  if (step.kind == PlayStep::Kind::Restart) {
    restart_keeping_redo();
  } else {
    // From the very state it was first played on, the same swipe is the same move again.
    play(step.dir, events, settle_frame);
  }
  return step.kind;
}

void LevelPlay::restart_keeping_redo() {
  const State start = rules_.start();
  if (state_ == start) return;  // nothing to bring back
  if (state_.over() || falling(state_))
    undo_.clear();
  else
    undo_.push_back({PlayStep::Kind::Restart, MoveDir::None, state_});
  state_ = start;
}

void LevelPlay::restart() {
  restart_keeping_redo();
  redo_.clear();
}

void LevelPlay::reset() {
  state_ = rules_.start();
  undo_.clear();
  redo_.clear();
}

}  // namespace game::rules
