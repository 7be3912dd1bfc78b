// The window's looks for the editor scene.
#include "game/view/EditorLooks.h"

#include "game/editor/EditorBoardView.h"
#include "game/editor/EditorSession.h"
#include "game/view/BoardDressing.h"
#include "game/view/Environments.h"
#include "game/view/WindowScene.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshLibrary.h"
#include "platform/scene/Templates.h"

namespace game::window {

namespace {

using platform::Vec2;
using platform::Vec3;

// Dresses the level editor's scene once, then keeps its scenery in step with the edited level.
// dress_editor_scene registers the meshes, adds looks to the board objects it finds, and creates
// the object that carries EditorScenery. From then on EditorScenery compares the draft's
// environment number with the one last shown and swaps the scenery when they differ.
constexpr float kSlotHalf = 0.46f;    // a free slot's mark, a little inside the slot
constexpr float kCursorHalf = 0.52f;  // the cursor's frame, just outside a tile's edge
constexpr float kCursorBar = 0.09f;

void register_editor_meshes(platform::MeshLibrary& meshes) {
  // Both marks are added together, so finding the first means the second is there too.
  if (meshes.has(editor::kFreeSlotMesh)) return;
  platform::MeshData slot;
  platform::MeshBuilder(slot).quad(Vec3(0.0f), Vec2(kSlotHalf));
  meshes.add(std::string(editor::kFreeSlotMesh), std::move(slot));
  platform::MeshData frame;
  platform::MeshBuilder b(frame);
  for (const float s : {-1.0f, 1.0f}) {
    // Each bar reaches 0.52 + 0.09 = 0.61 from the middle, so the four overlap at the corners and
    // leave no notch.
    b.box(Vec3(0.0f, 0.0f, s * kCursorHalf), Vec3(kCursorHalf + kCursorBar, kCursorBar, kCursorBar));
    b.box(Vec3(s * kCursorHalf, 0.0f, 0.0f), Vec3(kCursorBar, kCursorBar, kCursorHalf + kCursorBar));
  }
  meshes.add(std::string(editor::kCursorMesh), std::move(frame));
}

}  // namespace

void dress_editor_scene(platform::World& world) {
  register_window_content(world);
  register_editor_meshes(world.service<platform::MeshLibrary>());
  if (platform::GameObject* board = world.find("EditorBoard")) {
    board->add_component<BoardDressing>();
    for (const bool zada : {true, false})
      if (platform::GameObject* stand_in = board->find_descendant(zada ? editor::kZadaStandIn : editor::kRevuStandIn))
        add_character_look(*stand_in, zada);
  }
  world.create("Environment").add_component<EditorScenery>().envs = environment_template_names();
}

void EditorScenery::Update() {
  const int env = enum_value(editor::EditorSession::current().draft().level().environment);
  // shown_ starts empty, so even environment 0 counts as a change on the first Update.
  if (shown_ == env) return;
  // Recorded before the checks below, so a number outside envs or a template that yields nothing
  // leaves the scenery empty and is not tried again every frame.
  shown_ = env;
  if (platform::GameObject* old = scenery_.get()) world().destroy(*old);
  scenery_ = {};
  if (env < 0 || static_cast<std::size_t>(env) >= envs.size()) return;
  platform::GameObject* scenery =
      world().service<platform::Templates>().instantiate(envs[static_cast<std::size_t>(env)]);
  if (!scenery) return;
  scenery->set_parent(&object());
  scenery->set_position(Vec3(0.0f));
  scenery_ = scenery->ref();
}

}  // namespace game::window
