// The tweening service: moves, scales, rotates and fades objects over time, in the frame's Tweens stage.
#pragma once

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/tween/Easing.h"
#include "platform/tween/FadeTarget.h"
#include "platform/tween/TweenHandle.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class GameObject;
class World;

// Tweens advance one after another in start order. Each advances, applies its value and, when
// done, fires its completion before the next one advances. A tween started during a frame first
// advances in the next frame, so a 0.5 s tween started in frame f completes in frame f + 30 at
// 60 fps. Start values (and speed-based durations) are taken when a tween begins, that is in its
// first advance after its delay. Tweens of a destroyed object die without completing. Several
// tweens on the same property of an object do not replace each other: each writes its value in
// start order, so the newest one's value shows.
// The host owns the service beside the world: the world outlives it, and it lives as long as the
// world runs frames (the world keeps its stage step).
class TweenSystem {
 public:
  explicit TweenSystem(World& world);
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;
  ~TweenSystem();

  // World position.
  TweenHandle move(GameObject& object, const Vec3& to, float duration);
  TweenHandle move_local(GameObject& object, const Vec3& to, float duration);
  // One world coordinate; the other two are left as they are each frame.
  TweenHandle move_x(GameObject& object, float to, float duration);
  TweenHandle move_y(GameObject& object, float to, float duration);
  TweenHandle move_z(GameObject& object, float to, float duration);
  // Local scale.
  TweenHandle scale_to(GameObject& object, const Vec3& to, float duration);
  // Sets the local scale to `from` at once and tweens back to the scale the object had.
  TweenHandle scale_from(GameObject& object, const Vec3& from, float duration);
  // World rotation, along the shortest arc.
  TweenHandle rotate_to(GameObject& object, const Quat& to, float duration);
  // Turns the local rotation by Euler angles in degrees (z, x, then y, as euler_rotation); a
  // full turn of 360 degrees turns all the way round and ends where it began.
  TweenHandle rotate_by(GameObject& object, const Vec3& euler_degrees, float duration);
  // Drives the FadeTarget component of the object (an error line and no tween when it has none).
  TweenHandle fade(GameObject& object, float to, float duration);
  // Calls `apply` with a value going from `from` to `to`; lives and dies with `owner`, which also
  // receives the completion message.
  TweenHandle value(GameObject& owner, float from, float to, float duration, std::function<void(float)> apply);

  void pause(TweenHandle tween);
  void resume(TweenHandle tween);
  // Stops the tween. With `complete` it first jumps to its end value and fires its completion.
  void kill(TweenHandle tween, bool complete = false);
  // kill() for every tween of the object (tweens its completions start survive).
  void kill_all(GameObject& object, bool complete = false);

  // A tween that has not finished (running, delayed or paused) whose object is alive.
  bool alive(TweenHandle tween) const;
  bool is_tweening(const GameObject& object) const;
  // A tween under way moves or scales the object (position, local position, one coordinate, scale).
  bool is_moving(const GameObject& object) const;
  bool is_tweening() const { return active_count() > 0; }
  std::size_t active_count() const;

 private:
  friend class TweenHandle;

  enum class Kind : std::uint8_t { Position, LocalPosition, Axis, Scale, RotateTo, RotateBy, Fade, Value };
  enum class State : std::uint8_t { Free, Live, Done };

  struct Tween {
    std::uint32_t generation = 1;
    State state = State::Free;
    Kind kind = Kind::Value;
    Ease ease = kDefaultEase;
    LoopType loop_type = LoopType::Restart;
    bool real_time = false;
    bool speed_based = false;
    bool paused = false;
    bool begun = false;
    int axis = 0;
    int cycles = 1;  // negative: endless
    int cycle = 0;
    std::uint64_t start_frame = 0;
    ObjRef target;
    FadeTarget* fade = nullptr;
    double duration = 0.0;  // or speed, until the tween begins
    double elapsed = 0.0;
    double delay = 0.0;
    double delay_left = 0.0;
    Vec3 from{0.0f};
    Vec3 to{0.0f};
    Quat rotation_from{1.0f, 0.0f, 0.0f, 0.0f};
    Quat rotation_to{1.0f, 0.0f, 0.0f, 0.0f};
    std::function<void(float)> apply;
    std::function<void()> done;
    std::string message;
  };

  void step();
  TweenHandle start(Kind kind, GameObject& object, float duration);
  Tween* find(TweenHandle tween);
  const Tween* find(TweenHandle tween) const;
  void advance(std::uint32_t index, double dt);
  void begin(Tween& tween);
  double distance(const Tween& tween) const;
  // Writes the value at eased fraction `e`; false when the target is gone.
  bool apply(Tween& tween, float e);
  // Eased fraction the tween ends on: 1, or 0 for a yoyo whose last leg runs back.
  float final_fraction(const Tween& tween) const;
  void finish(std::uint32_t index, bool complete);
  void compact();

  World& world_;
  std::deque<Tween> slots_;  // a deque keeps every tween in place while callbacks start new ones
  std::vector<std::uint32_t> free_;
  std::vector<std::uint32_t> order_;  // live tweens in start order
  double last_game_time_ = 0.0;
  double last_real_time_ = 0.0;
};

}  // namespace platform
