// A loose tile: shows the slides and drops the rules decide for it, with its drop sound and exit
// animation.
#pragma once

#include "game/rules/Events.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/tween/TweenHandle.h"

namespace platform {
class Animator;
class AudioSource;
}  // namespace platform

namespace game {

class TileManager;

class TileMovement : public platform::Component {
 public:
  static constexpr float kSlideSeconds = 0.25f;
  static constexpr float kDropSeconds = 0.25f;
  // A push held by what stands behind: out and back within the character's attempt, so the board
  // comes to rest when it would without it.
  static constexpr float kNudgeSeconds =
      static_cast<float>(rules::kBlockedFrames) / static_cast<float>(rules::kFramesPerSecond);
  static constexpr float kNudgeDistance = 0.12f;  // how far the held tile gives

  platform::Ref<TileManager> tileManager;
  platform::Ref<platform::Animator> animator;  // optional; set on the template
  bool once = false;                           // a slide is under way
  int movingIndex = -1;                        // which of the rules' moving tiles it is (set by the board)

  void Start() override;

  // Slides to `to` over a quarter second; its end is a moment of the log. A push that comes
  // while a slide is under way is ignored.
  void MoveTile(const platform::Vec3& to);
  // Drops to `to` over a quarter second, with its exit animation.
  void MoveTileDown(const platform::Vec3& to);
  // The drop's sound, from the tile's own sound source (with sound effects on).
  void PlayDropSound();
  // A push that cannot go (something stands behind): the tile gives a little along `step` and
  // comes back to where it stands, so the player sees what held the character.
  void Nudge(const platform::Vec3& step);
  // Ends a nudge under way, the tile back where it stood.
  void EndNudge();
  bool Nudging() const;

 private:
  void FindBoard();

  platform::TweenHandle nudge_;
};

}  // namespace game
