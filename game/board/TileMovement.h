// A loose tile: slides one slot when a character pushes it, then drops if nothing holds it.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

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
  static constexpr float kDropDepth = 1.0f;        // a dropping tile sinks this far
  static constexpr float kHoldProbeLength = 1.0f;  // what lies this far below holds a tile

  platform::Ref<TileManager> tileManager;
  platform::Ref<platform::Animator> animator;  // optional; set on the template
  bool once = false;                           // a slide is under way

  TileMovement();

  void Start() override;

  void MoveTile(const platform::Vec3& dir);
  void RaycastTileDown();
  void MoveTileDown();

 private:
  void FindBoard();
};

}  // namespace game
