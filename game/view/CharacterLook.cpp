// Procedural animation of the characters' parts.
#include "game/view/CharacterLook.h"

#include "platform/animation/Animator.h"
#include "platform/core/Clock.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace game {

namespace {
// Poses a three-part figure by formula, from the name of the animator's current state and the time
// since that name last changed. Start hides the object's own mesh and builds a body with two arms
// hanging from it; Update watches the state name and restarts the timing; pose turns both into
// transforms. pose does nothing until Start has made the parts, or once one of them is gone.
constexpr float kPi = 3.14159265f;

platform::Quat euler(float x, float y, float z) {
  return platform::euler_rotation(platform::Vec3(x, y, z));
}

platform::GameObject& part(platform::World& world, const char* name, platform::GameObject& parent,
                           const std::string& mesh) {
  platform::GameObject& p = world.create(name, &parent);
  auto& r = p.add_component<platform::MeshRenderer>();
  r.mesh = mesh;
  r.add_material(platform::Material{});
  return p;
}
}  // namespace

void CharacterLook::Start() {
  platform::GameObject& root = object();
  if (auto* a = root.get_component<platform::Animator>()) animator_ = a->ref_as(a);
  // The parts replace the whole figure that the template draws.
  if (auto* whole = root.get_component<platform::MeshRenderer>()) whole->set_enabled(false);
  platform::World& w = world();
  platform::GameObject& body = part(w, "Look", root, body_mesh);
  body.set_local_position(platform::Vec3(0.0f));
  // The arms are children of the body, so its lift, tilt and squash carry them along and pose only
  // sets their turn about the shoulder.
  platform::GameObject& left = part(w, "ArmLeft", body, arm_mesh);
  left.set_local_position({shoulder_x, shoulder_y, 0.0f});
  platform::GameObject& right = part(w, "ArmRight", body, arm_mesh);
  right.set_local_position({-shoulder_x, shoulder_y, 0.0f});
  body_ = body.ref();
  arm_left_ = left.ref();
  arm_right_ = right.ref();
}

void CharacterLook::Update() {
  const platform::Animator* a = animator_.get();
  // Without an animator this compares state_ with itself, so no change is seen and the state stays
  // as it was; an empty name gets the idle pose.
  const std::string& now = a ? a->state() : state_;
  if (now != state_) {
    state_ = now;
    since_ = clock().game_time();
  }
  // The subtraction is done in double and only the short difference narrowed, which keeps the
  // motion smooth late in a long game.
  pose(static_cast<float>(clock().game_time() - since_));
}

void CharacterLook::pose(float t) {
  platform::GameObject* body = body_.get();
  platform::GameObject* left = arm_left_.get();
  platform::GameObject* right = arm_right_.get();
  if (!body || !left || !right) return;
  // clock_t runs on through state changes, while t starts again from zero with each one.
  const float clock_t = static_cast<float>(clock().game_time());
  float lift = 0.0f, squash = 1.0f, arm_up = 10.0f, arm_swing = 0.0f;
  platform::Quat tilt(1.0f, 0.0f, 0.0f, 0.0f);
  const auto hop = [&](float period) { return std::abs(std::sin(kPi * t / period)); };

  if (state_ == "Forward" || state_ == "Backward" || state_ == "Left" || state_ == "Right") {
    // Held at 1 once the step time is over, so the figure lands and stays upright if the state
    // lasts longer. At t = 0.25 the phase is 0.5: lift 0.12, lean 14 degrees.
    const float phase = std::min(t / kStepSeconds, 1.0f);
    lift = kHopHeight * std::sin(kPi * phase);
    squash = 1.0f - 0.08f * std::sin(2.0f * kPi * phase);
    const float lean = kLeanDegrees * std::sin(kPi * phase);
    // States name the step in the character's own frame (it faces its own +z): "Forward" is
    // a Right move on the board.
    if (state_ == "Forward") tilt = euler(lean, 0, 0);
    if (state_ == "Backward") tilt = euler(-lean, 0, 0);
    if (state_ == "Left") tilt = euler(0, 0, lean);
    if (state_ == "Right") tilt = euler(0, 0, -lean);
    arm_swing = 35.0f * std::sin(2.0f * kPi * phase);
  } else if (state_ == "Happy" || state_ == "Cheerful") {
    lift = 0.15f * hop(0.35f);
    arm_up = 150.0f + 20.0f * std::sin(clock_t * 18.0f);
    squash = 1.0f + 0.05f * std::sin(t * 12.0f);
  } else if (state_ == "Win") {
    lift = 0.25f * hop(0.45f);
    arm_up = 160.0f + 15.0f * std::sin(clock_t * 20.0f);
    // The turn stops at 360 degrees, the same facing as 0, so holding it there shows no jump.
    tilt = euler(0, std::min(t, 1.0f) * 360.0f, 0);  // one happy turn, then face ahead
  } else if (state_ == "Unhappy") {
    squash = 0.9f;
    tilt = euler(18.0f, 0, 0);
    arm_up = 0.0f;
  } else if (state_ == "Simple") {
    lift = 0.03f * hop(0.12f);
    arm_up = 30.0f + 25.0f * std::sin(clock_t * 14.0f);
  } else if (state_ == "Fall") {
    arm_up = 120.0f + 50.0f * std::sin(clock_t * 25.0f);
    tilt = euler(std::sin(clock_t * 9.0f) * 25.0f, t * 200.0f, 0);
  } else if (state_ == "Init") {
    // Starts stretched to 1.25 with the arms at 100 degrees, then settles towards 1 and 10, the
    // resting values.
    squash = 1.0f + 0.25f * std::exp(-t * 6.0f) * std::cos(t * 25.0f);
    arm_up = 90.0f * std::exp(-t * 3.0f) + 10.0f;
  } else {
    // Idle: breathing, and now and then a glance about.
    squash = 1.0f + 0.03f * std::sin(clock_t * 3.0f);
    tilt = euler(0, 12.0f * std::sin(clock_t * 0.7f) * std::sin(clock_t * 0.31f), 0);
    arm_swing = 6.0f * std::sin(clock_t * 3.0f);
  }
  body->set_local_position({0.0f, lift, 0.0f});
  body->set_local_rotation(tilt);
  // Width and depth shrink as height grows, keeping the volume: a squash of 0.92 gives about 1.043
  // both ways. squash must stay above zero.
  body->set_local_scale({1.0f / std::sqrt(squash), squash, 1.0f / std::sqrt(squash)});
  left->set_local_rotation(euler(arm_swing, 0, arm_up));
  right->set_local_rotation(euler(-arm_swing, 0, -arm_up));
}

}  // namespace game
