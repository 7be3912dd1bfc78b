// HandManager: the older hint hand animation. Pointing at the next solution step, the hand moves
// from its place one slot along the step, over and over, fading out at the end of each pass. No
// operation of the game calls its MoveHand; it is kept for scenes that want this look.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/tween/FadeTarget.h"

namespace game {

class HandManager : public platform::Component, public platform::FadeTarget {
 public:
  static constexpr double kAnimDelay = 0.1;
  static constexpr float kMoveSeconds = 2.0f;
  static constexpr float kFadeSeconds = 0.5f;
  static constexpr double kFadeDelay = 1.5;

  platform::ObjRef hand;
  platform::Vec3 startPos{0.0f};
  bool showAnim = false;  // not used
  platform::Vec3 move{0.0f};

  void Awake() override;
  void Start() override;
  void Update() override;

  void MoveHand();
  void AnimHand();

  // The opacity the fade drives, applied to the hand's surface colours.
  float fade_value() const override { return alpha_; }
  void set_fade_value(float value) override;

 private:
  bool remembered_ = false;
  float alpha_ = 1.0f;
};

}  // namespace game
