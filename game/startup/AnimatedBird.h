// AnimatedBird: a decorative object that turns about one of its axes at a speed drawn at random,
// optionally bobbing up and down, with its animations played at half speed.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace game {

class AnimatedBird : public platform::Component {
 public:
  static constexpr const char* kClip = "Take 001";
  static constexpr float kClipSpeed = 0.5f;
  static constexpr float kBobRate = 0.1f;  // the bob's angle runs at this share of the turn speed

  bool xRotation = false;  // the first axis set is the one turned about
  bool yRotation = false;
  bool zRotation = false;
  platform::Vec2 speedRange{0.0f};  // lowest and highest speed, degrees a second, both included
  bool move = false;                // bob: world height = sin(game time × speed × kBobRate)
  float speed = 0.0f;

  // The speed is drawn here rather than at creation: the scene sets speedRange after creating
  // the component.
  void Start() override;
  void Update() override;
};

}  // namespace game
