// The board camera gestures.
#include "game/input/BoardManager.h"

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/TransformGesture.h"
#include "platform/tween/TweenSystem.h"

namespace game {

void BoardManager::OnEnable() {
  platform::TransformGesture* g = object().get_component<platform::TransformGesture>();
  if (!g) return;
  gesture = g->ref_as(g);
  transformed_ = g->listen(g->transformed, [this] { transformedHandler(); });
  completed_ = g->listen(g->completed, [this] { completedHandler(); });
}

void BoardManager::OnDisable() {
  transformed_.reset();
  completed_.reset();
}

void BoardManager::transformedHandler() {
  platform::GameObject* pivot = camPivot.get();
  const platform::TransformGesture* g = gesture.get();
  if (!pivot || !g) return;
  pivot->set_local_rotation(pivot->local_rotation() * platform::yaw_rotation(g->delta_rotation()));
}

void BoardManager::completedHandler() {
  platform::GameObject* pivot = camPivot.get();
  if (!pivot) return;
  world().service<platform::TweenSystem>().rotate_to(*pivot, platform::Quat(1.0f, 0.0f, 0.0f, 0.0f), kReturnSeconds);
}

void BoardManager1::Start() {
  if (platform::GameObject* board = world().find_with_tag("TileManager")) tilesManager = board->ref();
}

void BoardManager1::OnEnable() {
  if (platform::TransformGesture* g = ManipulationGesture.get())
    transformed_ = g->listen(g->transformed, [this] { manipulationTransformedHandler(); });
}

void BoardManager1::OnDisable() {
  transformed_.reset();
}

void BoardManager1::manipulationTransformedHandler() {
  const platform::TransformGesture* g = ManipulationGesture.get();
  if (!g) return;
  const platform::ScreenSize screen = world().service<platform::Input>().screen_size();
  const platform::Vec2 d = g->delta_position();
  const platform::Vec3 euler(d.y / static_cast<float>(screen.height) * kDegreesPerScreen,
                             -d.x / static_cast<float>(screen.width) * kDegreesPerScreen, g->delta_rotation());
  object().set_local_rotation(object().local_rotation() * platform::euler_rotation(euler));
}

}  // namespace game
