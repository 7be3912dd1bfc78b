// The level scenes' registration and builder, and the default view (see LevelScene.h).
#include "game/level/LevelScene.h"

#include "game/board/BoardScene.h"
#include "game/board/TileManager.h"
#include "game/input/ScreenGesture.h"
#include "game/level/AccessPanel.h"
#include "game/level/ControlsPanel.h"
#include "game/level/HandNewManager.h"
#include "game/level/HintHereManager.h"
#include "game/level/LevelOnline.h"
#include "game/level/LevelSceneMenus.h"
#include "game/level/LevelsManager.h"
#include "game/level/PanelStack.h"
#include "game/levelselect/LevelSelectManager.h"
#include "game/state/GameAA.h"
#include "game/view/BoardFraming.h"
#include "game/view/Preferences.h"
#include "platform/core/World.h"
#include "platform/input/GestureRecognizer.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/Scenes.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"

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

constexpr float kBannerSlideSeconds = 0.6f;  // the stage banner's slide away
constexpr float kHelpSlideSeconds = 0.4f;    // the tutorial's (the package runs four times faster)
constexpr platform::Colour kShadeColour{0.02f, 0.03f, 0.06f, PanelStack::kShadeAlpha};

// The interface's panels on the controller's panel stack, the dimmed layer under the top one, and
// the board's gestures, which leave every touch that begins on the interface to it.
// The sheets over the settings panel (account, accessibility) are its children like its buttons;
// drawn after every button, none of those shows through a sheet.
void draw_sheets_over_settings(const LevelsManager& controller) {
  GameObject* settings = controller.panels.settings.get();
  if (!settings) return;
  for (const platform::ObjRef* sheet : {&controller.panels.account, &controller.panels.access})
    if (GameObject* s = sheet->get(); s && s->parent() == settings && settings->children().back() != s)
      s->place_after(*settings->children().back());
}

void stack_level_panels(World& world, LevelsManager& controller, GameObject& canvas) {
  PanelStack* stack = controller.Panels();
  if (!stack) return;
  pan& p = controller.panels;
  const platform::Ref<LevelsManager> self = controller.ref_as(&controller);
  for (platform::ObjRef* bar : {&p.top, &p.bottom})
    if (GameObject* b = bar->get())
      stack->add(*b, PanelKind::Bar).leave = [self, bar] {
        if (LevelsManager* c = self.get()) c->SendBarAway(*bar);
      };
  if (GameObject* banner = p.stageLevel.get()) {
    StackedPanel& entry = stack->add(*banner, PanelKind::Banner);
    entry.leave = [self] {
      if (LevelsManager* c = self.get()) c->HideStageLevel();
    };
    entry.leaveSeconds = kBannerSlideSeconds;
  }
  if (GameObject* noWin = p.noWin.get()) {
    // Word that no win can be reached from here takes the strip from any other banner.
    StackedPanel& entry = stack->add(*noWin, PanelKind::Banner);
    entry.bannerPriority = 2;
    entry.leave = [self] {
      if (LevelsManager* c = self.get()) c->HideNoWin();
    };
    entry.leaveSeconds = kBannerSlideSeconds;
  }
  if (GameObject* help = canvas.find_descendant("HelpPanel")) {
    StackedPanel& entry = stack->add(*help, PanelKind::Banner);
    entry.bannerPriority = 1;
    entry.leaveSeconds = kHelpSlideSeconds;
  }
  for (platform::ObjRef* modal : {&p.win, &p.pause, &p.hint, &p.gameOver, &p.ad, &p.loading, &p.levelSelect,
                                  &p.settings, &p.credits, &p.rate, &p.resetProgress, &p.warning})
    if (GameObject* m = modal->get()) stack->add(*m, PanelKind::Modal);
  // The sheets over a menu, and the screens that open from the pause panel and the video offer.
  for (platform::ObjRef* sheet : {&p.account, &p.access, &p.controls})
    if (GameObject* s = sheet->get()) stack->add(*s, PanelKind::Modal).parent = p.settings;
  if (GameObject* screens = canvas.find_descendant("GamesPanel"))
    stack->add(*screens, PanelKind::Modal).parent = p.pause;
  if (GameObject* video = canvas.find_descendant("VideoAdPanel")) stack->add(*video, PanelKind::Modal).parent = p.ad;
  const auto safe = [](const platform::ObjRef& panel, const ButtonRef& button) {
    if (GameObject* o = panel.get())
      if (auto* entry = o->get_component<StackedPanel>()) entry->defaultButton = button;
  };
  safe(p.win, controller.buttons.next);
  safe(p.pause, controller.buttons.resume);
  // The menus open on their first choice, not on their close button.
  safe(p.settings, controller.buttons.music);
  safe(p.rate, controller.buttons.rate);
  safe(p.access, controller.buttons.palette);
  if (const auto* keys = p.settings ? p.settings->get_component<ControlsPanel>() : nullptr)
    safe(p.controls, keys->rows.front().keys);
  safe(p.resetProgress, controller.buttons.closeReset);
  safe(p.hint, controller.buttons.hint2);
  safe(p.gameOver, controller.buttons.goRestart);

  GameObject& shade = world.create("ModalShade", &canvas);
  shade.add_component<platform::RectTransform>().stretch();
  shade.add_component<platform::Image>().set_colour(kShadeColour);  // catches every touch under the top panel
  shade.set_active(false);
  stack->shade = shade.ref();

  const auto free_of_interface = [&world](platform::Vec2 at) {
    const auto* ui = world.find_service<platform::Ui>();
    return !ui || ui->hit_element(at) == nullptr;
  };
  for (const char* gestures : {"ScreenGesture", "CameraRig"})
    if (GameObject* o = world.find(gestures)) {
      std::vector<platform::GestureRecognizer*> recognizers;
      o->get_components_in_children(recognizers, true);
      for (platform::GestureRecognizer* r : recognizers) r->accepts_down = free_of_interface;
    }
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
  PanelStack& stack = manager.add_component<PanelStack>();
  // Keys and the gamepad walk the top panel's buttons; its safe default takes the first focus.
  auto& focus = manager.add_component<platform::FocusNavigator>();
  const platform::Ref<PanelStack> panels = stack.ref_as(&stack);
  focus.scope = [panels] {
    const PanelStack* s = panels.get();
    return s ? s->focus_buttons() : std::vector<platform::Button*>{};
  };
  const platform::Ref<LevelsManager> self = controller.ref_as(&controller);
  focus.preferred = [panels, self]() -> platform::Button* {
    const PanelStack* s = panels.get();
    const LevelsManager* c = self.get();
    // The level select opens on the current level's button.
    if (s && c && s->top() == c->panels.levelSelect.get())
      if (const auto* levels = s->top()->get_component<LevelSelectManager>())
        if (platform::Button* here = levels->ButtonFor(GameManager::AA().currentLevelID)) return here;
    return s ? s->focused() : nullptr;
  };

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
  build_access_panel(world, controller);
  build_controls_panel(world, controller, canvas);
  draw_sheets_over_settings(controller);
  add_level_online_parts(world, controller, canvas);
  stack_level_panels(world, controller, canvas);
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
  // The hint from here spends from the stock in a level scene.
  if (HintHereManager* hints = HintHereManager::Find(world)) hints->spendsHints = true;
  // The player's choice of the move buffer, where the host keeps preferences.
  if (const auto* preferences = world.find_service<Preferences>())
    if (auto* swipes = world.find_component<ScreenGesture>()) swipes->bufferMoves = preferences->move_buffer();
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
  eye.add_component<BoardFraming>();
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
