// UIAnimation: slides an interface element between its position off screen and its position on
// screen, straight or with an overshoot, optionally fading its picture and playing a sound.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/tween/TweenHandle.h"

#include <cstdint>
#include <optional>
#include <string>

namespace game {

enum class MoveType : std::int32_t { Normal = 0, InBack = 1 };
enum class MoveFrom : std::int32_t { LeftToRight = 0, UpperScreenEdge = 1 };

// Positions are anchored positions of the element (its local x, y), the space the element itself
// moves in.
//
// Timing: straight moves, and the first leg of an overshooting move, run in real time, so panels
// slide while the game is paused. The settling leg of an overshooting move in (back from the
// overshoot point to the on-screen position) runs in game time and waits while the time scale is 0.
// NOTE: both legs of an overshooting move out run in real time, so a bar sent away by a pause
// really leaves instead of hanging at its wind-up point until the game runs again.
//
// With reduced motion (platform::Ui::reduced_motion) nothing slides or overshoots: a move in puts
// the element in place and fades its group in, a move out fades it out where it stands and then
// puts it away, each in platform::SlideSettings::kFadeSeconds of real time. Sounds play as ever.
class UIAnimation : public platform::Component {
 public:
  static constexpr float kDefaultShake = 0.7f;
  static constexpr float kDefaultSmashTimePercent = 0.2f;
  static constexpr float kFadeShare = 0.25f;  // a fade takes this share of TimeSpeed

  float TimeSpeed = 0.0f;  // seconds for a whole move
  platform::Vec2 MoveOutPosition{0.0f};
  platform::Vec2 MoveInPosition{0.0f};
  MoveType moveType = MoveType::Normal;
  MoveFrom moveFrom = MoveFrom::LeftToRight;
  std::optional<std::string> MoveInBegin;   // sound clip by name, played as a move in begins
  std::optional<std::string> MoveOutBegin;  // played as a move out begins
  bool Fade = false;
  float Shake = kDefaultShake;
  float SmashTimePercent = kDefaultSmashTimePercent;

  // The creation step: UpperScreenEdge takes the element's position as MoveInPosition and puts the
  // element at MoveOutPosition; LeftToRight puts it at the mirror of MoveOutPosition, so it comes
  // in from the side opposite the one it leaves by. Runs once: at Start, or at the first move if
  // that comes earlier (a panel built hidden starts only when first shown). A scene builder may
  // call it right after setting the fields.
  void Place();

  void MoveIn();
  void MoveOut();
  // Stops a move and puts the element on screen at once.
  void SnapIn();

  // A move is under way (either leg).
  bool IsMoving() const;
  // The overshoot offset: on each axis Shake × the sign of (in − out), 0 where they are equal.
  platform::Vec2 Offset() const;

  void Start() override { Place(); }

 private:
  // An element laid out by the screen's shape (platform::OrientationLayout) moves between the
  // places of its present arrangement.
  void FollowLayout();
  // Runs the first leg in real time, then the second (if any) in game time when `settleInGameTime`,
  // else in real time too.
  void StartMove(platform::Vec2 first, float firstSeconds, std::optional<platform::Vec2> second, float secondSeconds,
                 bool settleInGameTime);
  void StopMove();
  void FadeTo(float to);
  bool Reduced() const;
  // The reduced-motion move: in place, by the element's group opacity.
  void FadeInPlace(bool in);
  void PlaySound(const std::optional<std::string>& clip);

  bool placed_ = false;
  platform::TweenHandle first_;
  platform::TweenHandle second_;
  platform::TweenHandle fade_;
};

}  // namespace game
