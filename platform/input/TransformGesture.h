// Screen-space transform recognizer: the drag and two-finger twist of a touch, update by update.
#pragma once

#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/input/GestureRecognizer.h"

namespace platform {

// A touch becomes a transform once one of its fingers is min_movement_pixels or more from where
// it went down; until then nothing is reported, and the first update carries the whole movement
// since the fingers went down. After that each update (the moves of one frame, or those before a
// finger goes down or lifts) reports:
//  - delta_position: how far the fingers' mean position moved since the previous update, pixels;
//  - delta_rotation: the twist of the first two fingers since the previous update, degrees,
//    counter-clockwise positive (0 with one finger).
// `transform_started` comes right before the first `transformed`; `completed` when the last
// finger lifts after a transform began. A tap, or a touch that never moved far enough, reports
// nothing. Disabling the recognizer mid-gesture forgets the gesture without `completed`.
class TransformGesture : public GestureRecognizer {
 public:
  static constexpr float kDefaultMinMovementPixels = 5.0f;
  // Two fingers closer than this give no twist (their direction is noise).
  static constexpr float kMinTwistSpanPixels = 1.0f;

  float min_movement_pixels = kDefaultMinMovementPixels;

  Event<> transform_started;
  Event<> transformed;
  Event<> completed;

  // Values of the latest update; read them in the handlers.
  Vec2 delta_position() const { return delta_position_; }
  float delta_rotation() const { return delta_rotation_; }
  bool transforming() const { return transforming_; }

 protected:
  void on_flush() override;
  void on_up(const Finger& finger) override;
  void on_reset() override;

 private:
  bool moved_far_enough() const;
  void report();

  bool transforming_ = false;
  Vec2 delta_position_{0.0f};
  float delta_rotation_ = 0.0f;
};

}  // namespace platform
