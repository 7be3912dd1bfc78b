// The clock of one swipe and the game's operations it runs.
//
// It runs the board's operations (the swipe handler, PlayerController's InitMovement, MoveForward,
// FinishMoving, RaycastDown, CheckNextTile, GetDown, PlayerFall and WinPlayer, TileMovement's
// MoveTile and RaycastTileDown, TileManager's lift watch and LiftTiles) on frames of 1/60 s in the
// engine's frame order: update (the lift watch), delayed calls (the end of an attempt that went
// nowhere, the meeting test), then tweens in start order, a tween first advancing the frame after
// it started and taking its start value then. Only frames in which something happens are visited,
// and positions are written as the engine's tweens write them (out-expo), so the looks ahead and
// down and the partner tests see what the game sees, partners in mid-step included.
#include "game/rules/SwipeClock.h"

#include "game/rules/ClockProbes.h"
#include "game/rules/Rules.h"

#include <climits>
#include <cmath>

namespace game::rules {
namespace {

using platform::Vec3;

// PlayerController's partner tests: near enough to shove, and standing right there (squared).
constexpr float kShoveDistance = 0.1f;
constexpr float kSamePlaceSquared = 1e-10f;
constexpr int kMaxTweens = 48;
constexpr int kMaxDelayed = 16;
// Shoves cannot chain further with two characters; the clock guards all the same.
constexpr int kMaxShoveDepth = 2;

float round_tenths(float v) {
  return std::nearbyint(v * kTenth) / kTenth;
}

float squared(const Vec3& v) {
  return v.x * v.x + v.y * v.y + v.z * v.z;
}

class Clock {
 public:
  Clock(const Rules& rules, ClockBoard& w, EventLog* events)
      : rules_(rules), board_(rules.board()), w_(w), log_(events) {}

  Outcome play(MoveDir dir, int* settle_frame);

 private:
  enum class Done : std::uint8_t { None, StepEnd, SlideEnd };
  enum class Call : std::uint8_t { AttemptEnd, MeetCheck };
  // Object ids: 0 and 1 are the characters, 2 + i the moving tile i. Plain records with no
  // initial values: the clock's lists are written before they are read, and a swipe should not
  // pay for clearing them.
  struct Tween {
    std::uint8_t obj;
    bool y_only;
    bool begun;
    bool live;
    Done done;
    std::uint8_t frames;
    int start;
    Vec3 from;
    Vec3 to;
  };
  struct Delayed {
    int due;
    Call call;
    std::uint8_t who;
  };
  struct Mover {  // PlayerController's per-step fields
    bool isMoving = false;
    bool isStaticMove = false;
    bool autoMove = false;
    MoveDir dir = MoveDir::None;
    Vec3 step{0.0f};
    int stepsAutoMove = 0;
  };

  // Character operations.
  bool InitMovement(int c, MoveDir dir, bool autoMove, bool forceMove, int depth);
  void MoveForward(int c);
  void FinishMoving(int c);
  void RaycastDown(int c);
  void CheckNextTile(int c, int record);
  void GetDown(int c);
  void PlayerFall(int c);
  void WinPlayer(int c);
  // Tile and lift operations.
  void MoveTile(int record, const Vec3& step);
  void RaycastTileDown(int tile);
  void LiftWatch();
  // Engine services.
  void start_tween(int obj, const Vec3& to, int frames, bool y_only, Done done);
  void kill_tweens(int obj);
  void delay(int frames, Call call, int who);
  Vec3& position(int obj) {
    return obj < 2 ? w_.ch[static_cast<std::size_t>(obj)].pos : w_.dyn[static_cast<std::size_t>(obj - 2)];
  }
  float ease(const Tween& t, int k) const {
    return t.frames == kStepFrames ? rules_.ease_step(k) : rules_.ease_slide(k);
  }
  void write(const Tween& t, float e);
  void catch_up(int frame);
  void run_frame(int frame);
  int next_event_frame() const;
  // The log.
  void set_cause(Cause cause, int by) {
    cause_ = cause;
    cause_by_ = static_cast<std::uint8_t>(by);
    ++moment_;
  }
  void emit(EventKind kind, int who, bool flag = false, const Vec3& to = Vec3(0.0f), MoveDir dir = MoveDir::None) {
    if (!log_) return;
    Event e;
    e.frame = static_cast<std::uint16_t>(frame_);
    e.moment = moment_;
    e.kind = kind;
    e.cause = cause_;
    e.by = cause_by_;
    e.who = static_cast<std::uint8_t>(who);
    e.dir = dir;
    e.flag = flag;
    e.to = to;
    log_->push_back(e);
  }
  void say(int who, SoundCue cue) {
    if (!log_) return;
    emit(EventKind::Sound, who);
    log_->back().sound = cue;
  }

  const Rules& rules_;
  const Board& board_;
  ClockBoard& w_;
  EventLog* log_;
  std::array<Mover, 2> mv_{};
  std::array<bool, kMaxDynamic> sliding_{};  // TileMovement.once
  std::array<Tween, kMaxTweens> tweens_;
  int tween_count_ = 0;
  std::array<Delayed, kMaxDelayed> delayed_;
  int delayed_count_ = 0;
  int frame_ = 0;
  int caught_up_ = 0;  // frame whose tween values the positions hold
  bool overflow_ = false;
  Cause cause_ = Cause::Swipe;
  std::uint8_t cause_by_ = 0;
  std::uint16_t moment_ = 0;
};

Outcome Clock::play(MoveDir dir, int* settle_frame) {
  if (settle_frame) *settle_frame = 0;
  if (w_.theyMet || w_.isGameOver || w_.ch[0].isFalling || w_.ch[1].isFalling || dir == MoveDir::None)
    return Outcome::Ignored;
  // The swipe handler asks Zada, then Revu, in the same frame; the move counts when either steps.
  const bool zada = InitMovement(0, dir, false, false, 0);
  const bool revu = InitMovement(1, dir, false, false, 0);
  // A count at the counter's end (a state read from damaged bytes) stays there.
  if ((zada || revu) && w_.moves < INT_MAX) ++w_.moves;
  for (;;) {
    const int t = next_event_frame();
    if (t == INT_MAX) break;
    if (t > kMaxSwipeFrames || overflow_) return Outcome::Endless;
    run_frame(t);
  }
  if (overflow_) return Outcome::Endless;
  if (settle_frame) *settle_frame = frame_;
  return zada || revu ? Outcome::Counted : Outcome::Blocked;
}

bool Clock::InitMovement(int c, MoveDir dir, bool autoMove, bool forceMove, int depth) {
  Mover& m = mv_[static_cast<std::size_t>(c)];
  m.stepsAutoMove = 0;
  m.dir = dir;
  m.autoMove = autoMove;
  if (m.isMoving && !forceMove) return false;
  if (w_.ch[0].isFalling && w_.ch[1].isFalling) return false;
  if (depth > kMaxShoveDepth) {
    overflow_ = true;
    return false;
  }
  m.isStaticMove = true;
  m.step = board_step(dir);
  emit(EventKind::Attempt, c, autoMove, Vec3(0.0f), dir);
  const int partner = 1 - c;
  ProbeHit first;
  const int hits = forward_probe(board_, w_, c, m.step, first);
  const Vec3 ahead = position(c) + m.step;
  if (hits == 0) {
    if (std::sqrt(squared(position(partner) - ahead)) < kShoveDistance)
      InitMovement(partner, dir, false, true, depth + 1);
    MoveForward(c);
    return true;
  }
  if (hits == 2) {
    // Something stands behind the tile ahead: a loose tile there is a push that cannot go.
    const TileInfo& t = board_.tiles[static_cast<std::size_t>(first.record)];
    const bool pushed =
        t.dynamic >= 0 && !t.isLift && !t.still && std::nearbyint(std::sqrt(squared(first.pos - position(c)))) == 1.0f;
    emit(EventKind::Blocked, c, pushed, pushed ? first.pos : Vec3(0.0f), dir);
    delay(kBlockedFrames, Call::AttemptEnd, c);
    return false;
  }
  const float d = std::nearbyint(std::sqrt(squared(first.pos - position(c))));
  if (d == 1.0f) {
    const TileInfo& t = board_.tiles[static_cast<std::size_t>(first.record)];
    if (t.still || t.isLift) {
      say(c, SoundCue::BumpVoice);
      emit(EventKind::Blocked, c);
      delay(kBlockedFrames, Call::AttemptEnd, c);
      return false;
    }
    MoveTile(first.record, m.step);
    MoveForward(c);
    return true;
  }
  if (squared(position(partner) - ahead) < kSamePlaceSquared && !mv_[static_cast<std::size_t>(partner)].isMoving) {
    emit(EventKind::Blocked, c);
    delay(kBlockedFrames, Call::AttemptEnd, c);
    return false;
  }
  MoveForward(c);
  return true;
}

void Clock::MoveForward(int c) {
  Mover& m = mv_[static_cast<std::size_t>(c)];
  m.isStaticMove = false;
  if (w_.theyMet) {
    emit(EventKind::Halt, c);
    return;
  }
  m.isMoving = true;
  const Vec3 to = position(c) + m.step;
  emit(EventKind::Step, c, m.autoMove, to);
  if (!m.autoMove) say(c, SoundCue::StepVoice);
  start_tween(c, to, kStepFrames, false, Done::StepEnd);
}

void Clock::FinishMoving(int c) {
  Mover& m = mv_[static_cast<std::size_t>(c)];
  Vec3& p = position(c);
  p = Vec3(round_tenths(p.x), round_tenths(p.y), round_tenths(p.z));
  m.isStaticMove = false;
  m.isMoving = false;
  emit(EventKind::Arrive, c, false, p);
  RaycastDown(c);
  ++m.stepsAutoMove;
  if (m.autoMove) {
    emit(EventKind::Cheer, c);
    if (m.stepsAutoMove >= 2) say(c, SoundCue::CheerVoice);
  }
}

void Clock::RaycastDown(int c) {
  ClockCharacter& ch = w_.ch[static_cast<std::size_t>(c)];
  Mover& m = mv_[static_cast<std::size_t>(c)];
  ProbeHit hit;
  if (downward_probe(board_, w_, position(c), c, hit)) {
    const int tile = hit.record;
    if (ch.rest == kNoTile || ch.rest != tile) CheckNextTile(c, tile);
    ch.rest = static_cast<std::int16_t>(tile);
    return;
  }
  if (position(c).y >= kFloorStep) {
    const Vec3 below = position(c) - Vec3(0.0f, kFloorStep, 0.0f);
    if (squared(position(1 - c) - below) < kSamePlaceSquared) InitMovement(1 - c, m.dir, false, true, 0);
    GetDown(c);
    return;
  }
  PlayerFall(c);
}

void Clock::CheckNextTile(int c, int record) {
  if (record < 0) return;  // the partner's box: no tile descriptor
  const TileInfo& t = board_.tiles[static_cast<std::size_t>(record)];
  ClockCharacter& ch = w_.ch[static_cast<std::size_t>(c)];
  ch.onWinPos = t.endPoint;
  emit(EventKind::WinPos, c, t.endPoint);
  if (t.endPoint) delay(kMeetCheckFrames, Call::MeetCheck, c);
  if (t.liftOn) {
    w_.liftOnOff = !w_.liftOnOff;
    emit(EventKind::Flip, c, w_.liftOnOff);
    return;
  }
  if (t.conveyor != MoveDir::None) InitMovement(c, t.conveyor, true, false, 0);
}

void Clock::GetDown(int c) {
  mv_[static_cast<std::size_t>(c)].isMoving = true;
  const Vec3 to = position(c) - Vec3(0.0f, kFloorStep, 0.0f);
  emit(EventKind::StepDown, c, false, to);
  start_tween(c, to, kStepFrames, false, Done::StepEnd);
}

void Clock::PlayerFall(int c) {
  ClockCharacter& ch = w_.ch[static_cast<std::size_t>(c)];
  // A character shoved off again while it falls keeps its one fall, as in the game.
  if (ch.isFalling) return;
  w_.isGameOver = true;
  kill_tweens(c);
  mv_[static_cast<std::size_t>(c)].isMoving = false;
  ch.onWinPos = false;
  ch.isFalling = true;
  emit(EventKind::Fall, c, false, position(c));
}

void Clock::WinPlayer(int c) {
  if (w_.theyMet || !w_.ch[static_cast<std::size_t>(1 - c)].onWinPos) return;
  w_.theyMet = true;
  emit(EventKind::Meet, c);
}

void Clock::MoveTile(int record, const Vec3& step) {
  const int i = board_.tiles[static_cast<std::size_t>(record)].dynamic;
  if (i < 0 || sliding_[static_cast<std::size_t>(i)]) return;
  sliding_[static_cast<std::size_t>(i)] = true;
  const Vec3 to = position(2 + i) + step;
  emit(EventKind::Push, i, false, to);
  start_tween(2 + i, to, kSlideFrames, false, Done::SlideEnd);
}

void Clock::RaycastTileDown(int tile) {
  sliding_[static_cast<std::size_t>(tile)] = false;
  if (tile_down_probe(board_, w_, position(2 + tile))) return;
  const Vec3 to = position(2 + tile) - Vec3(0.0f, 1.0f, 0.0f);
  say(tile, SoundCue::TileDrop);
  emit(EventKind::Drop, tile, false, to);
  start_tween(2 + tile, to, kSlideFrames, false, Done::None);
}

void Clock::LiftWatch() {
  if (w_.isGameOver || w_.isLifted == w_.liftOnOff) return;
  set_cause(Cause::Watch, 0);
  // LiftTiles: each lift goes to its height for the switch; a character whose newest rest tile is
  // that lift rides along to the lift's height, once a move has been counted.
  w_.isLifted = w_.liftOnOff;
  emit(EventKind::Lifts, 0, w_.isLifted);
  const float height = w_.liftOnOff ? kFloorStep : 0.0f;
  for (int i = board_.loose_count; i < static_cast<int>(board_.dynamic.size()); ++i) {
    const auto ui = static_cast<std::size_t>(i);
    const int record = board_.dynamic[ui].record;
    if (w_.moves >= 1) {
      for (int c = 0; c < 2; ++c) {
        if (w_.ch[static_cast<std::size_t>(c)].rest != record) continue;
        Vec3 to = position(c);
        to.y = height + kGroundRestY;
        emit(EventKind::Ride, c, false, to);
        start_tween(c, to, kStepFrames, true, Done::None);
      }
    }
    const TileInfo& t = board_.tiles[static_cast<std::size_t>(record)];
    const Vec3 to(static_cast<float>(t.x), height, static_cast<float>(t.z));
    emit(EventKind::LiftMove, i, false, to);
    start_tween(2 + i, to, kSlideFrames, false, Done::None);
  }
}

void Clock::start_tween(int obj, const Vec3& to, int frames, bool y_only, Done done) {
  if (tween_count_ >= kMaxTweens) {
    overflow_ = true;
    return;
  }
  // A tween takes its start value when it first advances, next frame. When nothing else can write
  // the object before then (no other tween of it runs and no delayed call of it waits), that value
  // is the position now: take it at once and spare the visit of that frame.
  bool alone = true;
  for (int i = 0; i < tween_count_ && alone; ++i)
    alone = !(tweens_[static_cast<std::size_t>(i)].live && tweens_[static_cast<std::size_t>(i)].obj == obj);
  for (int i = 0; i < delayed_count_ && alone; ++i) alone = delayed_[static_cast<std::size_t>(i)].who != obj;
  Tween& t = tweens_[static_cast<std::size_t>(tween_count_++)];
  t.obj = static_cast<std::uint8_t>(obj);
  t.y_only = y_only;
  t.begun = alone;
  t.from = position(obj);
  t.live = true;
  t.done = done;
  t.frames = static_cast<std::uint8_t>(frames);
  t.start = frame_;
  t.to = to;
}

void Clock::kill_tweens(int obj) {
  for (int i = 0; i < tween_count_; ++i)
    if (tweens_[static_cast<std::size_t>(i)].obj == obj) tweens_[static_cast<std::size_t>(i)].live = false;
}

void Clock::delay(int frames, Call call, int who) {
  if (delayed_count_ >= kMaxDelayed) {
    overflow_ = true;
    return;
  }
  delayed_[static_cast<std::size_t>(delayed_count_++)] = {frame_ + frames, call, static_cast<std::uint8_t>(who)};
}

int Clock::next_event_frame() const {
  int next = INT_MAX;
  for (int i = 0; i < tween_count_; ++i) {
    const Tween& t = tweens_[static_cast<std::size_t>(i)];
    if (!t.live) continue;
    const int at = t.begun ? t.start + t.frames : t.start + 1;
    if (at < next) next = at;
  }
  for (int i = 0; i < delayed_count_; ++i)
    if (delayed_[static_cast<std::size_t>(i)].due < next) next = delayed_[static_cast<std::size_t>(i)].due;
  if (!w_.isGameOver && w_.isLifted != w_.liftOnOff && frame_ + 1 < next) next = frame_ + 1;
  return next;
}

void Clock::write(const Tween& t, float e) {
  Vec3& p = position(t.obj);
  if (t.y_only)
    p.y = t.from.y * (1.0f - e) + t.to.y * e;
  else
    p = t.from * (1.0f - e) + t.to * e;
}

// Between visited frames the running tweens kept writing; before frame `frame` runs, every
// position holds what the tweens of the frame before wrote, newest tween last.
void Clock::catch_up(int frame) {
  if (caught_up_ >= frame - 1) return;
  for (int i = 0; i < tween_count_; ++i) {
    const Tween& t = tweens_[static_cast<std::size_t>(i)];
    if (t.live && t.begun) write(t, ease(t, frame - 1 - t.start));
  }
  caught_up_ = frame - 1;
}

void Clock::run_frame(int frame) {
  catch_up(frame);
  frame_ = frame;
  // Update: the board's lift watch.
  LiftWatch();
  // Delayed calls due by now, in the order they were made; new ones wait for a later frame.
  const int calls = delayed_count_;
  int kept = 0;
  for (int i = 0; i < calls; ++i) {
    const Delayed d = delayed_[static_cast<std::size_t>(i)];
    if (d.due > frame) {
      delayed_[static_cast<std::size_t>(kept++)] = d;
      continue;
    }
    if (d.call == Call::AttemptEnd) {
      set_cause(Cause::AttemptEnd, d.who);
      FinishMoving(d.who);
    } else {
      set_cause(Cause::MeetCheck, d.who);
      WinPlayer(d.who);
    }
  }
  for (int i = calls; i < delayed_count_; ++i)
    delayed_[static_cast<std::size_t>(kept++)] = delayed_[static_cast<std::size_t>(i)];
  delayed_count_ = kept;
  // Tweens in start order; those started in this frame first advance in the next.
  const int count = tween_count_;
  for (int i = 0; i < count; ++i) {
    Tween& t = tweens_[static_cast<std::size_t>(i)];
    if (!t.live || t.start >= frame) continue;
    if (!t.begun) {
      t.from = position(t.obj);
      t.begun = true;
    }
    const int k = frame - t.start;
    if (k < t.frames) {
      write(t, ease(t, k));
      continue;
    }
    if (t.y_only)
      position(t.obj).y = t.to.y;
    else
      position(t.obj) = t.to;
    t.live = false;
    if (t.done == Done::StepEnd) {
      set_cause(Cause::StepEnd, t.obj);
      FinishMoving(t.obj);
    } else if (t.done == Done::SlideEnd) {
      set_cause(Cause::SlideEnd, t.obj - 2);
      RaycastTileDown(t.obj - 2);
    }
  }
  caught_up_ = frame;
  int live = 0;
  for (int i = 0; i < tween_count_; ++i)
    if (tweens_[static_cast<std::size_t>(i)].live)
      tweens_[static_cast<std::size_t>(live++)] = tweens_[static_cast<std::size_t>(i)];
  tween_count_ = live;
}

}  // namespace

Outcome play_on_clock(const Rules& rules, ClockBoard& board, MoveDir dir, EventLog* events, int* settle_frame) {
  Outcome quick = Outcome::Ignored;
  if (!events && !settle_frame && quick_swipe(rules.board(), board, dir, quick)) return quick;
  Clock clock(rules, board, events);
  return clock.play(dir, settle_frame);
}

}  // namespace game::rules
