// The rules model's event clock and the game operations it mirrors.
#include "tools/solver/RulesModel.h"

#include "platform/tween/Easing.h"

#include <climits>
#include <cmath>

namespace game::solver {
namespace {

using platform::Vec3;

// Engine timings at 60 fps: a step and a ride take 0.5 s, a slide, a drop and a lift move 0.25 s,
// a refused step ends 0.1 s later, and the meeting test runs 0.01 s (one frame) after arrival.
constexpr int kStepFrames = 30;
constexpr int kSlideFrames = 15;
// At 60 fps, 0.1 s is 6 frames.
constexpr int kBlockedFrames = 6;
constexpr int kWinPlayerFrames = 1;
// PlayerController's partner tests: near (the shove) and "stands there" (squared distance).
constexpr float kShoveDistance = 0.1f;
// Compared with squared distances to spare the root; it stands for a distance of 0.00001.
constexpr float kSamePlaceSquared = 1e-10f;

// Up and Down run along z, since y is height.
Vec3 world_step(MoveDir dir) {
  switch (dir) {
    case MoveDir::Left:
      return {-1.0f, 0.0f, 0.0f};
    case MoveDir::Right:
      return {1.0f, 0.0f, 0.0f};
    case MoveDir::Up:
      return {0.0f, 0.0f, 1.0f};
    case MoveDir::Down:
      return {0.0f, 0.0f, -1.0f};
    case MoveDir::None:
      break;
  }
  return {0.0f, 0.0f, 0.0f};
}

// Removes small float errors, so 2.9999998 becomes 3.
float round_tenths(float v) {
  return std::nearbyint(v * 10.0f) / 10.0f;
}

float squared(const Vec3& v) {
  return v.x * v.x + v.y * v.y + v.z * v.z;
}

}  // namespace

// The easing tables include both ends and are indexed by frames since a tween's start. record_pos_
// holds each moving tile's place at height 0, from which lift heights are worked out.
RulesModel::RulesModel(const Board& board) : board_(board) {
  for (int k = 0; k <= kStepFrames; ++k)
    ease30_[static_cast<std::size_t>(k)] =
        platform::evaluate(platform::Ease::OutExpo, static_cast<float>(k) / static_cast<float>(kStepFrames));
  for (int k = 0; k <= kSlideFrames; ++k)
    ease15_[static_cast<std::size_t>(k)] =
        platform::evaluate(platform::Ease::OutExpo, static_cast<float>(k) / static_cast<float>(kSlideFrames));
  for (std::size_t i = 0; i < board.dynamic.size(); ++i) {
    const TileInfo& t = board.tiles[static_cast<std::size_t>(board.dynamic[i].record)];
    record_pos_[i] = Vec3(static_cast<float>(t.x), 0.0f, static_cast<float>(t.z));
  }
  char_record_ = {static_cast<std::int16_t>(board.zada_record), static_cast<std::int16_t>(board.revu_record)};
}

World initial_world(const Board& board) {
  World w;
  const int records[2] = {board.zada_record, board.revu_record};
  for (int c = 0; c < 2; ++c) {
    const TileInfo& t = board.tiles[static_cast<std::size_t>(records[c])];
    w.ch[static_cast<std::size_t>(c)].pos = Vec3(static_cast<float>(t.x), kGroundRestY, static_cast<float>(t.z));
  }
  for (std::size_t i = 0; i < board.dynamic.size(); ++i) {
    const TileInfo& t = board.tiles[static_cast<std::size_t>(board.dynamic[i].record)];
    // Loose tiles start one floor step up; lifts follow the board's starting switch state.
    const bool up = board.dynamic[i].lift ? board.isLiftOn : true;
    w.dyn[i] = Vec3(static_cast<float>(t.x), up ? kFloorStep : 0.0f, static_cast<float>(t.z));
  }
  // Equal values mean that no lift move is pending.
  w.liftOnOff = w.isLifted = board.isLiftOn;
  return w;
}

// Jumps the lifts to their height without tweens and carries nobody. Loose tiles come first in the
// list, so lifts begin at loose_count.
void RulesModel::place_lifts(World& world) const {
  for (std::size_t i = static_cast<std::size_t>(board_.loose_count); i < board_.dynamic.size(); ++i)
    world.dyn[i] = record_pos_[i] + Vec3(0.0f, world.liftOnOff ? kFloorStep : 0.0f, 0.0f);
  world.isLifted = world.liftOnOff;
}

int RulesModel::tile_under(World& world, int c) {
  // The probe works on the bound world, so it must be set first.
  w_ = &world;
  Hit hit;
  return downward_probe(world.ch[static_cast<std::size_t>(c)].pos, c, hit) ? hit.record : kNoTile;
}

SwipeOutcome RulesModel::play(World& world, MoveDir dir, SwipeLog* log) {
  // Everything that lasts only for one swipe is cleared here, so the model can play a different
  // world each time. The log is emptied even when the swipe is then ignored.
  w_ = &world;
  log_ = log;
  if (log_) log_->clear();
  mv_ = {};
  sliding_ = {};
  tween_count_ = delayed_count_ = 0;
  frame_ = caught_up_ = 0;
  overflow_ = false;
  if (world.theyMet || world.isGameOver || world.ch[0].isFalling || world.ch[1].isFalling || dir == MoveDir::None)
    return SwipeOutcome::Ignored;
  // ScreenGesture: Zada is asked, then Revu, in the same frame; the move counts when either steps.
  const bool zada = InitMovement(kZada, dir, false, false, 0);
  // If Zada's step has already shoved Revu, Revu is moving and this call is refused, but the swipe
  // still counts through Zada.
  const bool revu = InitMovement(kRevu, dir, false, false, 0);
  if (zada || revu) ++world.moves;
  for (;;) {
    // Jumps straight to the next frame where something happens. INT_MAX means that no tween, call
    // or lift change is left and the board has settled.
    const int t = next_event_frame();
    if (t == INT_MAX) break;
    // Stops a swipe that never settles, such as belts feeding each other. The world stays as it
    // was at that point, in mid-swipe.
    if (t > kMaxSwipeFrames || overflow_) return SwipeOutcome::Endless;
    run_frame(t);
  }
  if (overflow_) return SwipeOutcome::Endless;
  return zada || revu ? SwipeOutcome::Counted : SwipeOutcome::Blocked;
}

// Decides by what lies ahead: a free way is walked, a loose neighbour tile is pushed, and anything
// else may block. True means that the step was taken. The direction and autoMove are overwritten
// even when the step is refused.
bool RulesModel::InitMovement(int c, MoveDir dir, bool autoMove, bool forceMove, int depth) {
  Mover& m = mv_[static_cast<std::size_t>(c)];
  m.stepsAutoMove = 0;
  m.dir = dir;
  m.autoMove = autoMove;
  // A shove passes forceMove to override a step already under way.
  if (m.isMoving && !forceMove) return false;
  if (w_->ch[0].isFalling && w_->ch[1].isFalling) return false;
  if (depth > 2) {  // shoves cannot chain further with two characters; guard all the same
    overflow_ = true;
    return false;
  }
  m.isStaticMove = true;
  m.step = world_step(dir);
  const int partner = 1 - c;
  Hit first;
  const int hits = forward_probe(c, m.step, first);
  const Vec3 ahead = position(c) + m.step;
  if (hits == 0) {
    // The partner is shoved before this character sets off. From x = 0 with the partner at 1, the
    // partner heads for 2, which is too far from 0 to shove back.
    if (std::sqrt(squared(position(partner) - ahead)) < kShoveDistance)
      InitMovement(partner, dir, false, true, depth + 1);
    MoveForward(c);
    return true;
  }
  if (hits == 2) {
    // A refused step still ends in FinishMoving, so the tile underfoot is looked at again.
    delay(kBlockedFrames, Call::FinishMoving, c);
    return false;
  }
  // Rounding absorbs a height difference: a tile 1 across and 0.5 lower is 1.118 away and counts
  // as 1, the neighbouring cell.
  const float d = std::nearbyint(std::sqrt(squared(first.pos - position(c))));
  if (d == 1.0f) {
    const TileInfo& t = board_.tiles[static_cast<std::size_t>(first.record)];
    if (t.still || t.isLift) {
      delay(kBlockedFrames, Call::FinishMoving, c);
      return false;
    }
    // The tile slides for 15 frames and the walk takes 30, so the tile is out of the way first.
    // The character walks even if the tile was already sliding.
    MoveTile(first.record, m.step);
    MoveForward(c);
    return true;
  }
  // The tile hit is farther off, so the cell ahead holds no tile. A partner standing there blocks
  // the step instead of being shoved; one already moving does not.
  if (squared(position(partner) - ahead) < kSamePlaceSquared && !mv_[static_cast<std::size_t>(partner)].isMoving) {
    delay(kBlockedFrames, Call::FinishMoving, c);
    return false;
  }
  MoveForward(c);
  return true;
}

void RulesModel::MoveForward(int c) {
  Mover& m = mv_[static_cast<std::size_t>(c)];
  m.isStaticMove = false;
  // After the meeting no new step starts, so isMoving must not be set before this test.
  if (w_->theyMet) return;
  m.isMoving = true;
  // The step keeps its height; whether there is ground is tested on arrival.
  start_tween(c, position(c) + m.step, kStepFrames, false, Done::FinishMoving);
}

void RulesModel::FinishMoving(int c) {
  Mover& m = mv_[static_cast<std::size_t>(c)];
  Vec3& p = position(c);
  // Snapping to tenths keeps errors from adding up over steps, which the very tight same-place
  // test could not bear.
  p = Vec3(round_tenths(p.x), round_tenths(p.y), round_tenths(p.z));
  m.isStaticMove = false;
  // Cleared before RaycastDown, because a belt found there starts an unforced step that would be
  // refused while isMoving is set.
  m.isMoving = false;
  RaycastDown(c);
  ++m.stepsAutoMove;
}

void RulesModel::RaycastDown(int c) {
  CharacterState& ch = w_->ch[static_cast<std::size_t>(c)];
  Mover& m = mv_[static_cast<std::size_t>(c)];
  Hit hit;
  if (downward_probe(position(c), c, hit)) {
    const int tile = hit.record;
    // A tile acts only when it differs from the last rest tile, so a refused step on a switch does
    // not flip it again.
    if (ch.newest == kNoTile || ch.newest != tile) CheckNextTile(c, tile);
    // Read after CheckNextTile, which may just have started a belt ride and set autoMove. Stepping
    // from tile A on to a belt therefore already replaces A's entry.
    const bool replace = m.autoMove && ch.newest != kNoTile;
    ch.newest = static_cast<std::int16_t>(tile);
    log_last_tile(c, replace, tile);
    return;
  }
  // With nothing underfoot, a character on the upper floor comes down one floor step; one at
  // ground level falls.
  if (position(c).y >= kFloorStep) {
    const Vec3 below = position(c) - Vec3(0.0f, kFloorStep, 0.0f);
    // The partner standing at the landing place is shoved away first, in the direction of this
    // character's move.
    if (squared(position(1 - c) - below) < kSamePlaceSquared) InitMovement(1 - c, m.dir, false, true, 0);
    GetDown(c);
    return;
  }
  PlayerFall(c);
}

void RulesModel::CheckNextTile(int c, int record) {
  if (record < 0) return;  // the partner's box (kPartnerHit): no tile descriptor
  const TileInfo& t = board_.tiles[static_cast<std::size_t>(record)];
  CharacterState& ch = w_->ch[static_cast<std::size_t>(c)];
  if (t.endPoint) {
    // Set at once, while the meeting test waits a frame: a step ending at frame 30 is tested at
    // frame 31.
    ch.onWinPos = true;
    delay(kWinPlayerFrames, Call::WinPlayer, c);
  } else {
    ch.onWinPos = false;
  }
  if (t.liftOn) {
    // Only the wanted state changes here; LiftWatch moves the lifts in a later frame. Two presses
    // within one frame cancel out. Returning means that a switch tile never also works as a belt.
    w_->liftOnOff = !w_->liftOnOff;
    return;
  }
  if (t.conveyor != MoveDir::None) InitMovement(c, t.conveyor, true, false, 0);
}

void RulesModel::GetDown(int c) {
  mv_[static_cast<std::size_t>(c)].isMoving = true;
  // Ends in FinishMoving, which probes again from the lower height and may find a tile or start
  // the fall.
  start_tween(c, position(c) - Vec3(0.0f, kFloorStep, 0.0f), kStepFrames, false, Done::FinishMoving);
}

void RulesModel::PlayerFall(int c) {
  // A character shoved off again while it falls keeps its one fall, as in the game.
  if (w_->ch[static_cast<std::size_t>(c)].isFalling) return;
  if (log_) ++log_->falls[static_cast<std::size_t>(c)];
  w_->isGameOver = true;
  // Stops a running step or lift ride, so its end cannot call FinishMoving for a falling
  // character. The fall itself is only a flag; the position stays where it was.
  kill_tweens(c);
  mv_[static_cast<std::size_t>(c)].isMoving = false;
  CharacterState& ch = w_->ch[static_cast<std::size_t>(c)];
  ch.onWinPos = false;
  ch.isFalling = true;
}

void RulesModel::WinPlayer(int c) {
  // The first to arrive finds the partner elsewhere and nothing happens; the test of the later
  // arrival makes the meeting.
  if (w_->ch[static_cast<std::size_t>(1 - c)].onWinPos) w_->theyMet = true;
}

void RulesModel::MoveTile(int record, const Vec3& step) {
  const int i = board_.tiles[static_cast<std::size_t>(record)].dynamic;
  // One slide at a time: a second push is dropped until RaycastTileDown clears the flag.
  if (i < 0 || sliding_[static_cast<std::size_t>(i)]) return;
  sliding_[static_cast<std::size_t>(i)] = true;
  if (log_) {
    // A full log raises overflow_, which makes play answer Endless rather than lose a record.
    if (log_->push_count >= kMaxLogEntries) {
      overflow_ = true;
      return;
    }
    // Stores the place before the slide, which is what undo puts back. Objects 0 and 1 are the
    // characters, so moving tile i is object 2 + i.
    log_->pushes[static_cast<std::size_t>(log_->push_count++)] = {static_cast<std::int8_t>(i), position(2 + i)};
  }
  start_tween(2 + i, position(2 + i) + step, kSlideFrames, false, Done::TileDown);
}

// Runs when a slide ends. A tile without support sinks by 1 unit, and with Done::None no further
// probe follows that drop.
void RulesModel::RaycastTileDown(int tile) {
  sliding_[static_cast<std::size_t>(tile)] = false;
  if (tile_down_probe(position(2 + tile))) return;
  start_tween(2 + tile, position(2 + tile) - Vec3(0.0f, 1.0f, 0.0f), kSlideFrames, false, Done::None);
}

void RulesModel::LiftWatch() {
  World& w = *w_;
  // A difference between the two flags means an unanswered switch. After a loss the lifts stay
  // put.
  if (w.isGameOver || w.isLifted == w.liftOnOff) return;
  if (log_) {
    if (log_->flip_count >= kMaxLogEntries) {
      overflow_ = true;
      return;
    }
    // The flags differ, so the opposite of the new state is the state before the flip, the value
    // undo needs.
    log_->flips[static_cast<std::size_t>(log_->flip_count++)] = !w.liftOnOff;
  }
  // LiftTiles: each lift goes to its absolute height; a character whose newest rest tile is that
  // lift rides along by half a floor (MoveUpDown), once a move has been counted.
  w.isLifted = w.liftOnOff;
  const float ride = w.liftOnOff ? kFloorStep : -kFloorStep;
  for (int i = board_.loose_count; i < static_cast<int>(board_.dynamic.size()); ++i) {
    const auto ui = static_cast<std::size_t>(i);
    if (w.moves >= 1) {
      for (int c = 0; c < 2; ++c) {
        if (w.ch[static_cast<std::size_t>(c)].newest != board_.dynamic[ui].record) continue;
        const Vec3 p = position(c);
        // Tweening y alone leaves a horizontal step of the same character running. The ride is
        // relative to the character's present height.
        start_tween(c, Vec3(p.x, p.y + ride, p.z), kStepFrames, true, Done::None);
      }
    }
    // The target comes from the record and not the present height, so a lift switched again
    // halfway still ends exactly on a floor.
    start_tween(2 + i, record_pos_[ui] + Vec3(0.0f, w.liftOnOff ? kFloorStep : 0.0f, 0.0f), kSlideFrames, false,
                Done::None);
  }
}

void RulesModel::log_last_tile(int c, bool replace, int record) {
  // Logging is optional; without a log the swipe plays the same way and only the record is
  // skipped.
  if (!log_) return;
  if (log_->last_tile_count >= kMaxLogEntries) {
    overflow_ = true;
    return;
  }
  log_->last_tiles[static_cast<std::size_t>(log_->last_tile_count++)] = {static_cast<std::int8_t>(c), replace,
                                                                         static_cast<std::int16_t>(record)};
}

}  // namespace game::solver
