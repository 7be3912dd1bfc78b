// The decorative bird (see AnimatedBird.h).
#include "game/startup/AnimatedBird.h"

#include "platform/animation/Animator.h"
#include "platform/core/World.h"
#include "platform/device/Random.h"

#include <cmath>
#include <vector>

namespace game {

// Start draws one speed and sets the animators going; Update then uses that speed both for the
// turn and for the pace of the bob, so a faster bird also bobs faster. Without a random service,
// speed keeps the value it already had.
void AnimatedBird::Start() {
  if (auto* random = world().find_service<platform::Random>()) speed = random->range(speedRange.x, speedRange.y);
  std::vector<platform::Animator*> animators;
  object().get_components_in_children(animators, true);
  for (platform::Animator* animator : animators) {
    animator->set_trigger(kClip);
    animator->set_speed(kClipSpeed);
  }
}

void AnimatedBird::Update() {
  const float degrees = speed * clock().delta();
  platform::Vec3 axis{0.0f};
  if (xRotation) {
    axis = {1.0f, 0.0f, 0.0f};
  } else if (yRotation) {
    axis = {0.0f, 1.0f, 0.0f};
  } else if (zRotation) {
    axis = {0.0f, 0.0f, 1.0f};
  }
  if (axis != platform::Vec3(0.0f)) {
    // About the object's own axis: the turn goes on the right of its rotation.
    object().set_local_rotation(object().local_rotation() * glm::angleAxis(glm::radians(degrees), axis));
  }
  if (move) {
    const platform::Vec3 p = object().position();
    // The sine replaces the world height rather than adding to it, so the bird swings between -1
    // and 1 wherever it was placed; at speed 20 the angle grows 2 radians a second.
    const float height = static_cast<float>(std::sin(clock().game_time() * static_cast<double>(speed * kBobRate)));
    object().set_position({p.x, height, p.z});
  }
}

}  // namespace game
