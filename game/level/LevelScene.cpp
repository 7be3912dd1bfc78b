// The level scenes' registration and builder, and the default view (see LevelScene.h).
#include "game/level/LevelScene.h"

#include "game/board/BoardScene.h"
#include "game/board/TileManager.h"
#include "game/level/HandNewManager.h"
#include "game/level/LevelOnline.h"
#include "game/level/LevelSceneMenus.h"
#include "game/level/LevelsManager.h"
#include "game/state/GameAA.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/Scenes.h"
#include "platform/ui/Button.h"

#include <cmath>
#include <string>

namespace game {

using platform::GameObject;
using platform::Vec3;
using platform::World;

namespace {

// The stage colours the level select's pictures show: grey, green, blue.
const platform::Colour kStageColours[] = {
    {0.46f, 0.49f, 0.54f, 1.0f}, {0.30f, 0.56f, 0.34f, 1.0f}, {0.26f, 0.42f, 0.70f, 1.0f}};

// The view: the rig stands at the board's centre, half a floor up, and the camera looks at it from
// kCameraDistance away, kCameraPitch degrees down, from the side that makes the board's axes run
// along the screen diagonals (+x down-right, +z up-right). A level's camPosition moves the rig.
constexpr float kRigHeight = 0.25f;
constexpr float kSceneFieldOfView = 30.0f;
constexpr float kNearClip = 1.0f;
constexpr float kFarClip = 500.0f;
const Vec3 kViewSide{1.0f, 0.0f, -1.0f};
const Vec3 kLightDirection{0.45f, -1.0f, 0.75f};

// The centre of the current level's board, from its tiles.
Vec3 board_centre() {
  const Level* level = CurrentLevel(GameManager::AA());
  return level ? tile_bounds(*level).centre() : Vec3(0.0f);
}

}  // namespace

StageStyle stage_style(std::string_view scene) {
  for (std::size_t i = 0; i < kLevelScenes.size(); ++i)
    if (kLevelScenes[i] == scene) return {std::string(scene), static_cast<int>(i) + 1, kStageColours[i]};
  return {std::string(kLevelScenes[0]), 1, kStageColours[0]};
}

void register_level_scenes(platform::Scenes& scenes, const LevelSceneHooks& hooks) {
  int position = kFirstLevelScenePosition;
  for (std::string_view name : kLevelScenes) {
    const StageStyle stage = stage_style(name);
    scenes.register_scene(std::string(name), position++,
                          [stage, hooks](World& world) { build_level_scene(world, stage, hooks); });
  }
  scenes.register_scene(std::string(kFinalSceneName), kFinalScenePosition,
                        [hooks](World& world) { build_final_scene(world, hooks); });
}

void build_level_scene(World& world, const StageStyle& stage, const LevelSceneHooks& hooks) {
  // The controller comes first: its creation loads the save, which the board, the view and the
  // interface then build from.
  GameObject& manager = world.create(std::string(LevelsManager::kObjectName));
  manager.set_tag(std::string(LevelsManager::kObjectName));
  LevelsManager& controller = manager.add_component<LevelsManager>();

  register_board_content(world);
  build_board_objects(world);
  if (hooks.view) {
    hooks.view(world);
  } else {
    build_level_view(world, stage.colour);
  }
  // The environment: a host's dressing builds the scenery; without one an empty root stands in.
  if (!hooks.dress) world.create("Environment");

  GameObject& canvas = build_level_interface(world, controller, stage);
  build_menu_contents(world, controller, stage);
  build_account_panel(world, controller);
  add_level_online_parts(world, controller, canvas);
  if (GameObject* hand = world.find_with_tag("Hand"))
    if (auto* manager_of_hand = hand->get_component<HandNewManager>())
      controller.handNew = manager_of_hand->ref_as(manager_of_hand);
  // The undo button is the board's: the controller only enables and disables it.
  if (GameObject* board = world.find_with_tag("TileManager"))
    if (auto* tiles = board->get_component<TileManager>())
      if (platform::Button* undo = controller.buttons.undo.get()) {
        const platform::Ref<TileManager> target = tiles->ref_as(tiles);
        undo->add_listener([target] {
          if (TileManager* t = target.get()) t->Undo();
        });
      }
  if (hooks.dress) hooks.dress(world);
}

void build_level_view(World& world, const platform::Colour& sky) {
  GameObject& light = world.create("Light");
  light.set_tag("Light");
  // The light shines along its +z.
  light.set_rotation(glm::quatLookAtLH(glm::normalize(kLightDirection), platform::kUp));
  light.add_component<platform::Light>().set_shadows(platform::ShadowMode::Soft);

  GameObject& rig = world.create("CameraRig");
  const Vec3 centre = board_centre();
  rig.set_position(Vec3(centre.x, kRigHeight, centre.z));
  GameObject& eye = world.create("Main Camera", &rig);
  eye.set_tag(platform::kMainCameraTag);
  auto& camera = eye.add_component<platform::Camera>();
  camera.set_field_of_view(kSceneFieldOfView);
  camera.set_clip_planes(kNearClip, kFarClip);
  camera.set_background(sky);
  const float pitch = glm::radians(kCameraPitch);
  const Vec3 back = glm::normalize(kViewSide) * std::cos(pitch) + Vec3(0.0f, std::sin(pitch), 0.0f);
  eye.set_local_position(back * kCameraDistance);
  eye.set_local_rotation(glm::quatLookAtLH(-back, platform::kUp));
  if (auto* render = world.find_service<platform::RenderSettings>()) render->fog().colour = sky;
}

}  // namespace game
