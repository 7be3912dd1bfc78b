// The camera, light and fog of a level scene.
#include "game/view/LevelView.h"

#include "game/input/BoardManager.h"
#include "game/state/GameAA.h"
#include "game/view/BoardFraming.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/input/TransformGesture.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"

#include <glm/gtx/quaternion.hpp>

#include <cmath>

namespace game {

namespace {
constexpr const char* kRigName = "CameraRig";
constexpr const char* kCameraName = "Main Camera";
// Light from the upper left of the screen, fairly high, so shadows fall down-right.
const platform::Vec3 kLightDirection = glm::normalize(platform::Vec3(0.45f, -1.0f, 0.75f));
const platform::Colour kLightColour{1.0f, 0.96f, 0.88f, 1.0f};
constexpr float kLightIntensity = 1.05f;
constexpr float kShadowStrength = 0.75f;
// The framing the level tools give levels: the rig half a floor over the board's centre, the camera
// 40 units from it, 45° down; fog from just behind the board, thick 25 units later.
constexpr float kCameraDistance = 40.0f;
constexpr float kCameraPitch = 45.0f;
constexpr float kRigHeight = 0.25f;
constexpr float kFogDepth = 25.0f;

bool is_zero(platform::Vec3 v) {
  return v == platform::Vec3(0.0f);
}
}  // namespace

float field_of_view_for_aspect(float aspect, float scene_fov) {
  if (aspect >= 2.22f) return 10.8f;
  if (aspect >= 2.0f) return 11.8f;
  if (aspect >= 1.7f) return 12.5f;
  if (aspect >= 1.6f) return 13.2f;
  return scene_fov;
}

void board_extent(const Level& level, platform::Vec3& centre, float& radius) {
  const TileBounds bounds = tile_bounds(level);
  centre = bounds.centre();
  radius = bounds.radius();
}

void apply_level_view(platform::World& world, const Level& level) {
  const GameAA& aa = GameManager::AA();
  if (!aa.shadowOnOff || !aa.supportsShadow)
    if (platform::GameObject* light = world.find_with_tag("Light"))
      if (auto* l = light->get_component<platform::Light>()) l->set_shadows(platform::ShadowMode::None);
  auto* settings = world.find_service<platform::RenderSettings>();
  if (!settings) return;
  if (level.fogDistance != platform::Vec2(0.0f)) {
    settings->fog().enabled = true;
    settings->fog().start = level.fogDistance.x;
    settings->fog().end = level.fogDistance.y;
  }
  platform::Camera* camera = settings->main_camera();
  if (!camera) return;
  const float aspect = camera->aspect();
  platform::log::warning("Aspect Ratio: {}", aspect);
  camera->set_field_of_view(field_of_view_for_aspect(aspect, camera->field_of_view()));
  if (!is_zero(level.camPosition))
    if (platform::GameObject* rig = camera->object().parent()) rig->set_local_position(level.camPosition);
  if (level.fieldOfView > 0.0f) camera->set_field_of_view(level.fieldOfView);
}

void LookAtBoard::aim() {
  platform::GameObject& self = object();
  if (const platform::GameObject* t = target_object.get()) target = t->position();
  const platform::Vec3 eye = self.position();
  const platform::Vec3 forward = target - eye;
  if (glm::length(forward) < 1e-4f) return;
  // The camera looks along its +z: the rotation that turns +z onto the way to the target, up kept up.
  const platform::Quat look = glm::quatLookAtLH(glm::normalize(forward), platform::kUp);
  self.set_rotation(look);
}

void LookAtBoard::Update() {
  aim();
}

void LevelViewSetup::Start() {
  const GameAA& aa = GameManager::AA();
  const Level* current = CurrentLevel(aa);
  if (!current) return;
  const Level& level = *current;
  platform::World& w = world();
  platform::Vec3 centre;
  float radius = 1.0f;
  board_extent(level, centre, radius);
  // Where the level does not place the rig, it stands over the board's centre, as the level
  // tools place it.
  if (platform::GameObject* rig = w.find(kRigName)) rig->set_position(centre + platform::Vec3(0.0f, kRigHeight, 0.0f));
  if (applyLevelView) apply_level_view(w, level);
  auto* settings = w.find_service<platform::RenderSettings>();
  if (settings && level.fogDistance == platform::Vec2(0.0f)) {
    settings->fog().enabled = true;
    settings->fog().start = kCameraDistance + radius;
    settings->fog().end = kCameraDistance + radius + kFogDepth;
  }
  if (platform::Camera* camera = settings ? settings->main_camera() : nullptr)
    if (auto* look = camera->object().get_component<LookAtBoard>()) look->aim();
}

void build_view_objects(platform::World& world, bool apply_level) {
  // The rig is the pivot the twist turns; the camera orbits with it, always looking at its centre.
  platform::GameObject& rig = world.create(kRigName);
  rig.add_component<platform::TransformGesture>();
  auto& twist = rig.add_component<BoardManager>();
  twist.camPivot = rig.ref();
  platform::GameObject& camera = world.create(kCameraName, &rig);
  camera.set_tag(platform::kMainCameraTag);
  // Looking along the screen's up (board +z − x), pitched down.
  const float pitch = glm::radians(kCameraPitch);
  const platform::Vec3 across = glm::normalize(platform::Vec3(-1.0f, 0.0f, 1.0f));
  const platform::Vec3 forward = across * std::cos(pitch) + platform::Vec3(0.0f, -std::sin(pitch), 0.0f);
  camera.set_local_position(-forward * kCameraDistance);
  auto& cam = camera.add_component<platform::Camera>();
  cam.set_field_of_view(LevelViewSetup::kSceneFieldOfView);
  cam.set_clip_planes(1.0f, 400.0f);
  camera.add_component<LookAtBoard>().target_object = rig.ref();
  camera.add_component<BoardFraming>();
  rig.add_component<LevelViewSetup>().applyLevelView = apply_level;

  platform::GameObject& light = world.create("Light");
  light.set_tag("Light");
  light.set_rotation(glm::rotation(platform::Vec3(0.0f, 0.0f, 1.0f), kLightDirection));
  auto& l = light.add_component<platform::Light>();
  l.set_colour(kLightColour);
  l.set_intensity(kLightIntensity);
  l.set_shadow_strength(kShadowStrength);
  l.set_shadows(platform::ShadowMode::Soft);
}

}  // namespace game
