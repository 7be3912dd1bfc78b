// The rules model's engine services: tweens, delayed calls and the frame order they run in.
#include "tools/solver/RulesModel.h"

#include <climits>

namespace game::solver {

using platform::Vec3;

Vec3& RulesModel::position(int obj) {
  return obj < 2 ? w_->ch[static_cast<std::size_t>(obj)].pos : w_->dyn[static_cast<std::size_t>(obj - 2)];
}

void RulesModel::start_tween(int obj, const Vec3& to, int frames, bool y_only, Done done) {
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
  for (int i = 0; i < delayed_count_ && alone; ++i) alone = delayed_[static_cast<std::size_t>(i)].who + 0 != obj;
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

void RulesModel::kill_tweens(int obj) {
  for (int i = 0; i < tween_count_; ++i)
    if (tweens_[static_cast<std::size_t>(i)].obj == obj) tweens_[static_cast<std::size_t>(i)].live = false;
}

void RulesModel::delay(int frames, Call call, int who) {
  if (delayed_count_ >= kMaxDelayed) {
    overflow_ = true;
    return;
  }
  delayed_[static_cast<std::size_t>(delayed_count_++)] = {frame_ + frames, call, static_cast<std::uint8_t>(who)};
}

int RulesModel::next_event_frame() const {
  int next = INT_MAX;
  for (int i = 0; i < tween_count_; ++i) {
    const Tween& t = tweens_[static_cast<std::size_t>(i)];
    if (!t.live) continue;
    const int at = t.begun ? t.start + t.frames : t.start + 1;
    if (at < next) next = at;
  }
  for (int i = 0; i < delayed_count_; ++i)
    if (delayed_[static_cast<std::size_t>(i)].due < next) next = delayed_[static_cast<std::size_t>(i)].due;
  if (!w_->isGameOver && w_->isLifted != w_->liftOnOff && frame_ + 1 < next) next = frame_ + 1;
  return next;
}

// Between visited frames the running tweens kept writing; before frame `frame` runs, every
// position holds what the tweens of the frame before wrote, newest tween last.
void RulesModel::catch_up(int frame) {
  if (caught_up_ >= frame - 1) return;
  for (int i = 0; i < tween_count_; ++i) {
    const Tween& t = tweens_[static_cast<std::size_t>(i)];
    if (!t.live || !t.begun) continue;
    const int k = frame - 1 - t.start;
    const float e = t.frames == 30 ? ease30_[static_cast<std::size_t>(k)] : ease15_[static_cast<std::size_t>(k)];
    Vec3& p = position(t.obj);
    if (t.y_only)
      p.y = t.from.y * (1.0f - e) + t.to.y * e;
    else
      p = t.from * (1.0f - e) + t.to * e;
  }
  caught_up_ = frame - 1;
}

void RulesModel::run_frame(int frame) {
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
    if (d.call == Call::FinishMoving)
      FinishMoving(d.who);
    else
      WinPlayer(d.who);
  }
  for (int i = calls; i < delayed_count_; ++i)
    delayed_[static_cast<std::size_t>(kept++)] = delayed_[static_cast<std::size_t>(i)];
  delayed_count_ = kept;
  // Tweens in start order; those started in this frame first advance in the next.
  const int count = tween_count_;
  for (int i = 0; i < count; ++i) {
    Tween& t = tweens_[static_cast<std::size_t>(i)];
    if (!t.live || t.start >= frame) continue;
    Vec3& p = position(t.obj);
    if (!t.begun) {
      t.from = p;
      t.begun = true;
    }
    const int k = frame - t.start;
    if (k >= t.frames) {
      if (t.y_only)
        p.y = t.to.y;
      else
        p = t.to;
      t.live = false;
      if (t.done == Done::FinishMoving)
        FinishMoving(t.obj);
      else if (t.done == Done::TileDown)
        RaycastTileDown(t.obj - 2);
      continue;
    }
    const float e = t.frames == 30 ? ease30_[static_cast<std::size_t>(k)] : ease15_[static_cast<std::size_t>(k)];
    if (t.y_only)
      p.y = t.from.y * (1.0f - e) + t.to.y * e;
    else
      p = t.from * (1.0f - e) + t.to * e;
  }
  caught_up_ = frame;
  int live = 0;
  for (int i = 0; i < tween_count_; ++i)
    if (tweens_[static_cast<std::size_t>(i)].live)
      tweens_[static_cast<std::size_t>(live++)] = tweens_[static_cast<std::size_t>(i)];
  tween_count_ = live;
}

}  // namespace game::solver
