// The window build's level scene.
#include "game/view/WindowScene.h"

#include "game/board/BoardScene.h"
#include "game/board/EnvironmentManager.h"
#include "game/board/TileManager.h"
#include "game/level/HintHereManager.h"
#include "game/level/LevelSceneMenus.h"
#include "game/state/GameAA.h"
#include "game/view/BoardDressing.h"
#include "game/view/Environments.h"
#include "game/view/LevelView.h"
#include "game/view/Looks.h"
#include "game/view/Preferences.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/Texture.h"
#include "platform/scene/Templates.h"

namespace game::window {

// Puts together the window build's level scene and leads from one level to the next. The builders
// and the dressing step each call register_window_content() first, which returns early once the
// content is there. build_window_scene() creates the board, the view and the Environment object
// before dressing them, because dressing finds its targets by tag and name in the world. After
// that LevelFlow watches GameAA on each Update() and, when a level has been over for long enough,
// calls load_level with the next index.
void register_window_content(platform::World& world) {
  auto& meshes = world.service<platform::MeshLibrary>();
  // This one mesh stands for the whole registration: if it is present, looks and environments are
  // both skipped.
  if (meshes.has("EmptyTile1")) return;
  // In the player's palette from the start; the board's dressing follows later changes.
  auto* preferences = world.find_service<Preferences>();
  const Palette palette = preferences ? preferences->palette() : Palette::Default;
  register_looks(meshes, world.service<platform::TextureLibrary>(), palette);
  if (preferences) preferences->set_looks_palette(palette);
  register_environments(world.service<platform::Templates>(), meshes);
}

void build_window_scene(platform::World& world) {
  register_window_content(world);
  build_board_scene(world);
  build_view_objects(world);
  world.create("Environment");
  dress_window_scene(world);
  dress_hint_hand(world);
}

void build_window_view(platform::World& world) {
  register_window_content(world);
  build_view_objects(world, false);
}

void dress_window_scene(platform::World& world) {
  register_window_content(world);
  // The window plays in real time: the hint from here's table is made ahead, beside the game.
  if (HintHereManager* hints = HintHereManager::Find(world)) hints->workBeside = true;
  if (platform::GameObject* board = world.find_with_tag("TileManager")) board->add_component<BoardDressing>();
  platform::GameObject* scenery = world.find("Environment");
  // Makes the scenery object when the scene came without one; build_window_scene() has already
  // created it.
  if (!scenery) scenery = &world.create("Environment");
  // The check keeps a second dressing from adding another manager to the same scenery.
  if (!scenery->get_component<EnvironmentManager>())
    scenery->add_component<EnvironmentManager>().envs = environment_template_names();
}

void LevelFlow::Update() {
  if (answerShortcuts) AnswerShortcuts();
  GameAA& aa = GameManager::AA();
  const bool over = aa.showWin || aa.isGameOver;
  if (!over) {
    ended_at_ = -1.0;
    return;
  }
  const double now = clock().game_time();
  // Stamps only the first frame on which the level is over; a negative value means no end has been
  // seen. A win stamped at 10.0 moves on at the first frame from 13.0, a loss from 12.0.
  if (ended_at_ < 0.0) ended_at_ = now;
  if (!autoAdvance) return;
  if (aa.showWin && now - ended_at_ >= kAfterWinSeconds) {
    // Cleared before loading, so if the level still reads as over on the next frame, a full pause
    // starts again instead of a load on each frame.
    ended_at_ = -1.0;
    // Wraps round: with 10 levels, index 9 leads to (9 + 1) % 10 = 0. An empty list gives 0 and
    // avoids a division by zero.
    const int next = aa.levels.empty() ? 0 : (aa.currentLevelID + 1) % static_cast<int>(aa.levels.size());
    if (load_level) load_level(next);
  } else if (!aa.showWin && aa.isGameOver && now - ended_at_ >= kAfterLossSeconds) {
    ended_at_ = -1.0;
    if (load_level) load_level(aa.currentLevelID);
  }
}

// Each shortcut is tested on its own, so several pressed in one frame all act, in the order
// written. Without an input service or a board none is answered.
void LevelFlow::AnswerShortcuts() {
  const auto* input = world().find_service<platform::Input>();
  platform::GameObject* root = world().find_with_tag("TileManager");
  TileManager* board = root ? root->get_component<TileManager>() : nullptr;
  if (!input || !board) return;
  if (input->shortcut_pressed(platform::Shortcut::Undo)) board->Undo();
  if (input->shortcut_pressed(platform::Shortcut::Redo)) board->Redo();
  if (input->shortcut_pressed(platform::Shortcut::Restart)) board->ResetTile();
  if (input->shortcut_pressed(platform::Shortcut::Hint))
    if (HintHereManager* hints = HintHereManager::Find(world())) hints->Ask();
  const GameAA& aa = GameManager::AA();
  if (input->shortcut_pressed(platform::Shortcut::Next) && load_level && !aa.levels.empty())
    load_level((aa.currentLevelID + 1) % static_cast<int>(aa.levels.size()));
}

}  // namespace game::window
