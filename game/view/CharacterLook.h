// CharacterLook: the character drawn as a body with two arms, moved by code to show what its
// animation controller plays: breathing while idle, hops that lean into each step, cheers with
// arms up, chatter bounces, a sad droop, a flailing fall and a spinning win.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>
#include <string_view>

namespace platform {
class Animator;
}

namespace game {

class CharacterLook : public platform::Component {
 public:
  static constexpr float kStepSeconds = 0.5f;
  static constexpr float kHopHeight = 0.12f;
  static constexpr float kLeanDegrees = 14.0f;

  // Mesh names of the parts, and where the shoulders are on the body.
  std::string body_mesh;
  std::string arm_mesh;
  float shoulder_x = 0.25f;
  float shoulder_y = 0.32f;

  void Start() override;
  void Update() override;

  // What the look shows now, for tests: the animation state it follows.
  const std::string& shown_state() const { return state_; }
  platform::GameObject* body() const { return body_.get(); }

 private:
  void pose(float t);

  platform::Ref<platform::Animator> animator_;
  platform::ObjRef body_, arm_left_, arm_right_;
  std::string state_;
  double since_ = 0.0;
};

}  // namespace game
