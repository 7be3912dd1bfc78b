// UIAnimation: slides one interface element between its place on screen and a place off screen,
// straight or with an overshoot, optionally fading its picture and playing a sound as it starts.
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/tween/TweenHandle.h"

#include <memory>

namespace platform {
class TweenSystem;
}

namespace game {

// Straight moves and the first leg of an overshooting move run in real time, so panels move while
// the game is paused; the second leg of an overshooting move runs in game time and waits while
// time stands still (a paused panel rests on its overshoot point until play goes on).
class UIAnimation : public platform::Component {
 public:
  enum class MoveType { Normal = 0, InBack = 1 };
  enum class MoveFrom { LeftToRight = 0, UpperScreenEdge = 1 };

  static constexpr float kDefaultTimeSpeed = 0.5f;
  static constexpr float kDefaultShake = 0.7f;
  static constexpr float kDefaultSmashTimePercent = 0.2f;
  static constexpr float kFadeShare = 0.25f;  // a fade takes this share of TimeSpeed
  static constexpr float kSoundVolume = 1.0f;

  float TimeSpeed = kDefaultTimeSpeed;  // seconds of a whole move
  platform::Vec2 MoveOutPosition{0.0f};
  platform::Vec2 MoveInPosition{0.0f};
  MoveType moveType = MoveType::Normal;
  MoveFrom moveFrom = MoveFrom::LeftToRight;
  std::shared_ptr<const platform::AudioClip> MoveInBegin;
  std::shared_ptr<const platform::AudioClip> MoveOutBegin;
  bool Fade = false;
  float Shake = kDefaultShake;
  float SmashTimePercent = kDefaultSmashTimePercent;

  void MoveIn();
  void MoveOut();

  // The element's position (its anchored position: local x and y).
  platform::Vec2 position() const;
  // The overshoot offset of InBack moves: Shake towards the side the element comes in from.
  platform::Vec2 overshoot_offset() const;

  // Puts the element at its starting place (see the class comment of each MoveFrom). Runs at
  // Start, since the scene sets the fields after creating the component; a move asked for before
  // Start does it first.
  void Start() override;

 private:
  void place_once();
  void set_position(platform::Vec2 p);
  void stop_moves();
  // Moves to `to` in `seconds`; real time or game time; then `next`.
  platform::TweenHandle leg(platform::Vec2 to, float seconds, bool real, std::function<void()> next);
  void fade_to(float from, float to);
  void play_sound(const std::shared_ptr<const platform::AudioClip>& clip);
  platform::TweenSystem* tweens() const;

  bool placed_ = false;
  platform::TweenHandle first_;
  platform::TweenHandle second_;
  platform::TweenHandle fade_;
};

}  // namespace game
