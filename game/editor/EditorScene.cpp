// The editor scene's builder and its framing.
#include "game/editor/EditorScene.h"

#include "game/board/BoardScene.h"
#include "game/editor/EditorController.h"
#include "game/editor/EditorInterface.h"
#include "game/editor/EditorSession.h"
#include "game/view/BoardFraming.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scenes.h"
#include "platform/ui/Ui.h"

namespace game::editor {

// Assembles the editor scene and keeps its camera fitted to the board. register_editor_scene
// stores a builder under the scene's name; when run, it sets up content, view, board, controller
// and interface in that order and gives the controller its links to the last two and the levels
// folder. From then on EditorFraming works on its own each frame, finding the board and the
// controller in the world.
static_assert(kPlayerLevelScenes == kLevelScenes, "a player's level plays in one of the game's level scenes");

namespace {

const platform::Colour kSky{0.52f, 0.66f, 0.80f, 1.0f};

// Null when nothing carries the tag or the tagged object has no camera; the scene is then built
// without the editor's framing.
platform::Camera* main_camera(platform::World& world) {
  platform::GameObject* eye = world.find_with_tag(platform::kMainCameraTag);
  return eye ? eye->get_component<platform::Camera>() : nullptr;
}

}  // namespace

void EditorFraming::Update() {
  platform::World& w = world();
  // Found by name, so this has to match the object build_editor_scene creates.
  platform::GameObject* view = w.find("EditorBoard");
  const auto* board = view ? view->get_component<EditorBoardView>() : nullptr;
  auto* camera = object().get_component<platform::Camera>();
  const auto* ui = w.find_service<platform::Ui>();
  if (!board || !camera || !ui) return;
  // The board holds still under a finger that paints, though the reach grows as it does.
  if (const auto* c = w.find_component<EditorController>(); c && c->stroking()) return;
  // Moved before the fit is computed, since the camera hangs under the rig. If no framing comes
  // back, the last field of view and shift stay.
  if (platform::GameObject* rig = object().parent()) rig->set_position(board->area_centre());
  if (const auto framing = frame_points(*camera, board->area_points(), ui->free_rect())) {
    camera->set_field_of_view(framing->fieldOfView);
    camera->set_lens_shift(framing->lensShift);
  }
}

void build_editor_scene(platform::World& world, const EditorSceneHooks& hooks,
                        const std::filesystem::path& levelsFolder) {
  register_board_content(world);
  if (hooks.view) {
    hooks.view(world);
  } else {
    build_level_view(world, kSky);
  }
  if (platform::Camera* camera = main_camera(world)) {
    // The level's framing would frame the game's current level: the editor frames its own reach.
    if (auto* framing = camera->object().get_component<BoardFraming>()) framing->set_enabled(false);
    // Sits on the camera's own object because Update takes the camera from there.
    camera->object().add_component<EditorFraming>();
    camera->set_background(kSky);
  }
  platform::GameObject& board = world.create("EditorBoard");
  auto& view = board.add_component<EditorBoardView>();
  platform::GameObject& controllerObject = world.create(std::string(EditorController::kObjectName));
  auto& controller = controllerObject.add_component<EditorController>();
  controller.controls = build_editor_interface(world);
  controller.board = view.ref_as(&view);
  controller.levelsFolder = levelsFolder;
  if (hooks.dress) hooks.dress(world);
}

void register_editor_scene(platform::Scenes& scenes, EditorSceneHooks hooks, std::filesystem::path levelsFolder) {
  // The builder owns its hooks and folder, as it can run long after this call has returned.
  scenes.register_scene(std::string(kEditorSceneName), kEditorScenePosition,
                        [hooks = std::move(hooks), folder = std::move(levelsFolder)](platform::World& world) {
                          build_editor_scene(world, hooks, folder);
                        });
}

}  // namespace game::editor
