// Tween storage, starting functions, control and the per-frame advance.
#include "platform/tween/TweenSystem.h"

#include "platform/core/Clock.h"
#include "platform/core/World.h"
#include "platform/device/Log.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Tweens held ready from the start; the pool grows beyond this only when more run at once.
constexpr std::size_t kInitialPool = 64;
// A looping tween much shorter than a frame runs at most this many cycles per frame; the rest of
// the frame's time is dropped rather than spinning.
constexpr int kMaxCyclesPerFrame = 64;

// Weighting both ends returns exactly `from` at 0 and `to` at 1 for finite values; from + (to -
// from) * e could miss the target by a rounding step.
float lerp(float from, float to, float e) {
  return from * (1.0f - e) + to * e;
}
Vec3 lerp(const Vec3& from, const Vec3& to, float e) {
  return from * (1.0f - e) + to * e;
}

}  // namespace

TweenSystem::TweenSystem(World& world) : world_(world) {
  slots_.resize(kInitialPool);
  free_.reserve(kInitialPool);
  // Filled from the highest index down, so that pop_back() hands out slot 0 first.
  for (std::size_t i = kInitialPool; i > 0; --i) free_.push_back(static_cast<std::uint32_t>(i - 1));
  order_.reserve(kInitialPool);
  // Without these readings the first step() would count all the time the clock had run before the
  // service existed.
  last_game_time_ = world.clock().game_time();
  last_real_time_ = world.clock().real_time();
  world.provide<TweenSystem>(this);
  world.add_stage(FrameStage::Tweens, [this] { step(); });
}

TweenSystem::~TweenSystem() {
  // NOTE: the world keeps the stage step, so the host keeps this service alive as long as it runs
  // frames; here we only make sure nobody finds a dead service.
  if (world_.find_service<TweenSystem>() == this) world_.provide<TweenSystem>(nullptr);
}

// ---- starting ----

TweenHandle TweenSystem::start(Kind kind, GameObject& object, float duration) {
  if (!std::isfinite(duration) || duration < 0.0f) {
    log::error("tween of object \"{}\": duration {} is not a number of seconds >= 0; it ends in its first frame",
               object.name(), duration);
    duration = 0.0f;
  }
  std::uint32_t index;
  if (free_.empty()) {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
    // Both lists get room for every slot, so compact() can return them all to free_ without
    // allocating.
    free_.reserve(slots_.size());
    order_.reserve(slots_.size());
  } else {
    index = free_.back();
    free_.pop_back();
  }
  Tween& t = slots_[index];
  // The generation must outlive the reset: Tween{} would put it back to 1, and an old handle to
  // this slot could match the new tween.
  const std::uint32_t generation = t.generation;
  t = Tween{};
  t.generation = generation;
  t.state = State::Live;
  t.kind = kind;
  t.target = object.ref();
  t.start_frame = world_.clock().frame();
  t.duration = duration;
  order_.push_back(index);
  return {this, index, generation};
}

TweenHandle TweenSystem::move(GameObject& object, const Vec3& to, float duration) {
  TweenHandle h = start(Kind::Position, object, duration);
  slots_[h.index_].to = to;
  return h;
}

TweenHandle TweenSystem::move_local(GameObject& object, const Vec3& to, float duration) {
  TweenHandle h = start(Kind::LocalPosition, object, duration);
  slots_[h.index_].to = to;
  return h;
}

TweenHandle TweenSystem::move_x(GameObject& object, float to, float duration) {
  TweenHandle h = start(Kind::Axis, object, duration);
  slots_[h.index_].axis = 0;
  slots_[h.index_].to.x = to;
  return h;
}

TweenHandle TweenSystem::move_y(GameObject& object, float to, float duration) {
  // The axis can be replaced after the call because the start coordinate is not read until
  // begin().
  TweenHandle h = move_x(object, to, duration);
  slots_[h.index_].axis = 1;
  return h;
}

TweenHandle TweenSystem::move_z(GameObject& object, float to, float duration) {
  TweenHandle h = move_x(object, to, duration);
  slots_[h.index_].axis = 2;
  return h;
}

TweenHandle TweenSystem::scale_to(GameObject& object, const Vec3& to, float duration) {
  TweenHandle h = start(Kind::Scale, object, duration);
  slots_[h.index_].to = to;
  return h;
}

TweenHandle TweenSystem::scale_from(GameObject& object, const Vec3& from, float duration) {
  // Must be read before the scale is overwritten, as it becomes the end value.
  const Vec3 back = object.local_scale();
  object.set_local_scale(from);
  return scale_to(object, back, duration);
}

TweenHandle TweenSystem::rotate_to(GameObject& object, const Quat& to, float duration) {
  TweenHandle h = start(Kind::RotateTo, object, duration);
  // distance() takes the dot product as a cosine, which holds only for unit quaternions.
  slots_[h.index_].rotation_to = glm::normalize(to);
  return h;
}

TweenHandle TweenSystem::rotate_by(GameObject& object, const Vec3& euler_degrees, float duration) {
  TweenHandle h = start(Kind::RotateBy, object, duration);
  slots_[h.index_].to = euler_degrees;
  return h;
}

TweenHandle TweenSystem::fade(GameObject& object, float to, float duration) {
  FadeTarget* target = object.get_component<FadeTarget>();
  if (!target) {
    log::error("fade of object \"{}\": it has no component that takes a fade value; no tween started", object.name());
    return {};
  }
  TweenHandle h = start(Kind::Fade, object, duration);
  slots_[h.index_].fade = target;
  slots_[h.index_].to.x = to;
  return h;
}

TweenHandle TweenSystem::value(GameObject& owner, float from, float to, float duration,
                               std::function<void(float)> apply) {
  if (!apply) {
    log::error("value tween of object \"{}\" has no function to apply its value; no tween started", owner.name());
    return {};
  }
  TweenHandle h = start(Kind::Value, owner, duration);
  Tween& t = slots_[h.index_];
  // The start value is stored here because begin() has no property to read it from for this kind.
  t.from.x = from;
  t.to.x = to;
  t.apply = std::move(apply);
  return h;
}

// ---- control ----

TweenSystem::Tween* TweenSystem::find(TweenHandle tween) {
  if (tween.system_ != this || tween.index_ >= slots_.size()) return nullptr;
  Tween& t = slots_[tween.index_];
  // The generation only changes in compact(), so a tween that finished earlier in the same frame
  // is turned away by its state.
  return t.generation == tween.generation_ && t.state == State::Live ? &t : nullptr;
}

const TweenSystem::Tween* TweenSystem::find(TweenHandle tween) const {
  return const_cast<TweenSystem*>(this)->find(tween);
}

void TweenSystem::pause(TweenHandle tween) {
  if (Tween* t = find(tween)) t->paused = true;
}

void TweenSystem::resume(TweenHandle tween) {
  if (Tween* t = find(tween)) t->paused = false;
}

void TweenSystem::kill(TweenHandle tween, bool complete) {
  // The slot is only marked here; it stays in order_ until the compact() at the end of the next
  // step().
  if (find(tween)) finish(tween.index_, complete);
}

void TweenSystem::kill_all(GameObject& object, bool complete) {
  const ObjRef ref = object.ref();
  // Completions may start tweens (appended behind `count`); those are not part of this kill.
  const std::size_t count = order_.size();
  for (std::size_t i = 0; i < count; ++i) {
    // Walked by position, not iterator, since a completion that starts a tween appends to order_
    // and may reallocate it.
    const std::uint32_t index = order_[i];
    if (slots_[index].state == State::Live && slots_[index].target == ref) finish(index, complete);
  }
}

bool TweenSystem::alive(TweenHandle tween) const {
  const Tween* t = find(tween);
  // The object may have been destroyed while its tween still waits for step() to remove it.
  return t && t->target.alive();
}

bool TweenSystem::is_tweening(const GameObject& object) const {
  const ObjRef ref = object.ref();
  return std::any_of(order_.begin(), order_.end(), [&](std::uint32_t index) {
    return slots_[index].state == State::Live && slots_[index].target == ref;
  });
}

bool TweenSystem::is_moving(const GameObject& object) const {
  const ObjRef ref = object.ref();
  return std::any_of(order_.begin(), order_.end(), [&](std::uint32_t index) {
    const Tween& t = slots_[index];
    const bool moves =
        t.kind == Kind::Position || t.kind == Kind::LocalPosition || t.kind == Kind::Axis || t.kind == Kind::Scale;
    // A tween still in its first delay does not count; one waiting between later cycles does,
    // because begun stays set.
    return t.state == State::Live && t.target == ref && moves && t.begun;
  });
}

std::size_t TweenSystem::active_count() const {
  return static_cast<std::size_t>(std::count_if(order_.begin(), order_.end(), [&](std::uint32_t index) {
    return slots_[index].state == State::Live && slots_[index].target.alive();
  }));
}

// ---- advancing ----

void TweenSystem::step() {
  const Clock& clock = world_.clock();
  // Time is measured from step to step on both clocks, so each tween can choose its own below.
  const double game_dt = clock.game_time() - last_game_time_;
  const double real_dt = clock.real_time() - last_real_time_;
  last_game_time_ = clock.game_time();
  last_real_time_ = clock.real_time();
  const std::uint64_t frame = clock.frame();
  // Tweens started by the callbacks below land behind `count` and first advance next frame.
  const std::size_t count = order_.size();
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t index = order_[i];
    Tween& t = slots_[index];
    if (t.state != State::Live || t.start_frame >= frame) continue;
    // Tested before the pause, so that a paused tween of a destroyed object is removed too.
    if (!t.target.alive()) {
      finish(index, false);
      continue;
    }
    if (t.paused) continue;
    advance(index, t.real_time ? real_dt : game_dt);
  }
  compact();
}

// Spends dt on delays and cycles in turn, carrying over what is left, then writes one value for
// where it stopped. With duration 0.25, three yoyo loops and dt 0.4 from the start, the first leg
// takes 0.25; 0.15 goes into the second, s is 0.6 and the curve is evaluated at 0.4.
void TweenSystem::advance(std::uint32_t index, double dt) {
  Tween& t = slots_[index];
  double time = dt;
  for (int cycles = 0; cycles < kMaxCyclesPerFrame; ++cycles) {
    if (t.delay_left > 0.0) {
      // The epsilon lets a wait or a leg end in the frame where summed deltas fall short of it by
      // rounding alone, not one frame later.
      if (time + kTimeEpsilon < t.delay_left) {
        t.delay_left -= time;
        break;
      }
      time = std::max(0.0, time - t.delay_left);
      t.delay_left = 0.0;
    }
    if (!t.begun) begin(t);
    const double remaining = t.duration - t.elapsed;
    if (time + kTimeEpsilon < remaining) {
      t.elapsed += time;
      break;
    }
    time = std::max(0.0, time - remaining);
    // cycle counts from 0, so with cycles = 3 the tween finishes when cycle 2 ends. A negative
    // count never gets here.
    if (t.cycles >= 0 && t.cycle + 1 >= t.cycles) {
      finish(index, true);
      return;
    }
    ++t.cycle;
    t.elapsed = 0.0;
    t.delay_left = t.delay;
    // An empty cycle takes a frame, so an endless tween of no length cannot spin.
    if (t.duration + t.delay <= kTimeEpsilon) break;
  }
  // Still in the first delay: no start value has been taken, so nothing may be written.
  if (!t.begun) return;
  const double s = t.duration > kTimeEpsilon ? std::clamp(t.elapsed / t.duration, 0.0, 1.0) : 0.0;
  // During a delay between cycles elapsed is 0, so a restarting tween waits at its start value,
  // while a yoyo entering an odd leg waits at its end value.
  const bool forward = t.loop_type == LoopType::Restart || t.cycle % 2 == 0;
  const float f = static_cast<float>(s);
  // The backward leg runs the same curve in reverse, so an ease-out leg returns slowly at first
  // and fastest at the end.
  apply(t, evaluate(t.ease, forward ? f : 1.0f - f));
}

// Takes the start value once, for all cycles. The target must be alive, as it is dereferenced
// unchecked; step() and finish() test that beforehand.
void TweenSystem::begin(Tween& t) {
  GameObject& o = *t.target.get();
  switch (t.kind) {
    case Kind::Position:
      t.from = o.position();
      break;
    case Kind::LocalPosition:
      t.from = o.local_position();
      break;
    case Kind::Axis:
      t.from.x = o.position()[t.axis];
      break;
    case Kind::Scale:
      t.from = o.local_scale();
      break;
    case Kind::RotateTo:
      t.rotation_from = o.rotation();
      break;
    case Kind::RotateBy:
      t.rotation_from = o.local_rotation();
      break;
    case Kind::Fade:
      t.from.x = t.fade->fade_value();
      break;
    case Kind::Value:
      break;
  }
  t.begun = true;
  if (!t.speed_based) return;
  const double speed = t.duration;
  if (!(speed > 0.0)) {
    log::error("speed-based tween of object \"{}\": speed {} is not above 0; it ends at once", o.name(), speed);
    t.duration = 0.0;
    return;
  }
  // Needs the start value taken above. A move over 6 units at speed 3 gets 2 seconds; one already
  // at its target gets 0 and ends at once.
  t.duration = distance(t) / speed;
}

double TweenSystem::distance(const Tween& t) const {
  switch (t.kind) {
    case Kind::Position:
    case Kind::LocalPosition:
    case Kind::Scale:
      return glm::length(t.to - t.from);
    case Kind::RotateTo: {
      // q and -q are the same rotation, so the absolute value picks the shorter arc, and the cap
      // keeps rounding from pushing acos out of its domain. Rotations 90 degrees apart have a dot
      // product of about 0.707, an arc cosine of 45 degrees, doubled to 90.
      const float cosine = std::min(1.0f, std::abs(glm::dot(t.rotation_from, t.rotation_to)));
      return glm::degrees(2.0 * std::acos(static_cast<double>(cosine)));
    }
    case Kind::RotateBy:
      return glm::length(t.to);
    case Kind::Axis:
    case Kind::Fade:
    case Kind::Value:
      return std::abs(t.to.x - t.from.x);
  }
  return 0.0;
}

bool TweenSystem::apply(Tween& t, float e) {
  GameObject* o = t.target.get();
  if (!o) return false;
  switch (t.kind) {
    case Kind::Position:
      o->set_position(lerp(t.from, t.to, e));
      break;
    case Kind::LocalPosition:
      o->set_local_position(lerp(t.from, t.to, e));
      break;
    case Kind::Axis: {
      // Read afresh each time, so that tweens on the other axes, or other code moving the object,
      // keep their effect.
      Vec3 p = o->position();
      p[t.axis] = lerp(t.from.x, t.to.x, e);
      o->set_position(p);
      break;
    }
    case Kind::Scale:
      o->set_local_scale(lerp(t.from, t.to, e));
      break;
    case Kind::RotateTo:
      // At the end the target is written as stored, without the rounding of slerp.
      o->set_rotation(e == 1.0f ? t.rotation_to : glm::slerp(t.rotation_from, t.rotation_to, e));
      break;
    case Kind::RotateBy:
      // The angles are scaled before they become a quaternion: half of 360 degrees is a real half
      // turn, whereas a quaternion for the full 360 would show no turn to interpolate.
      o->set_local_rotation(t.rotation_from * euler_rotation(t.to * e));
      break;
    case Kind::Fade:
      t.fade->set_fade_value(lerp(t.from.x, t.to.x, e));
      break;
    case Kind::Value:
      // The function may start or kill tweens; the slot stays where it is meanwhile.
      t.apply(lerp(t.from.x, t.to.x, e));
      break;
  }
  return true;
}

float TweenSystem::final_fraction(const Tween& t) const {
  // An endless tween has no last cycle, so the current one stands in. A yoyo with 2 loops has last
  // = 1 and ends on 0, back at its start value.
  const int last = t.cycles < 0 ? t.cycle : t.cycles - 1;
  return t.loop_type == LoopType::Restart || last % 2 == 0 ? 1.0f : 0.0f;
}

// The common end of a tween, whether it ran out, was killed or lost its object. When completing,
// it writes the end value first, then calls the function, then sends the message, so both see the
// object in its final state.
void TweenSystem::finish(std::uint32_t index, bool complete) {
  Tween& t = slots_[index];
  if (t.state != State::Live) return;
  // Done before anything is called, so a callback that kills this tween again does nothing.
  t.state = State::Done;
  if (!complete || !t.target.alive()) return;
  // A tween killed before its first advance has no start value yet, and a yoyo may have to end on
  // it.
  if (!t.begun) begin(t);
  if (!apply(t, final_fraction(t))) return;
  // Moved out of the slot first, so the function runs from a local copy and is released when this
  // call returns.
  std::function<void()> done = std::move(t.done);
  t.done = nullptr;
  if (done) done();
  // The slot is only reused after the frame's walk, so its message is still here.
  if (!t.message.empty())
    if (GameObject* o = t.target.get()) world_.send(*o, t.message);
}

// Frees finished slots and closes the gaps in order_, keeping start order. It runs after the walk
// in step(), which relies on positions in order_ and on slots not being reused.
void TweenSystem::compact() {
  std::size_t kept = 0;
  for (const std::uint32_t index : order_) {
    Tween& t = slots_[index];
    if (t.state == State::Live) {
      // kept never passes the read position, so writing into the list being read overwrites no
      // unread entry.
      order_[kept++] = index;
      continue;
    }
    t.state = State::Free;
    // The new generation makes every handle to the finished tween stale. It skips 0 on wrapping,
    // the value a default handle carries.
    t.generation = t.generation + 1 == 0 ? 1 : t.generation + 1;
    t.target = {};
    t.fade = nullptr;
    // Dropping the functions now releases what they captured, instead of holding it until the slot
    // is reused.
    t.apply = nullptr;
    t.done = nullptr;
    free_.push_back(index);
  }
  order_.resize(kept);
}

}  // namespace platform
