/*
 * Builds the hook sets that give level scenes the window build's looks: the view set starts from
 * the dressing set and adds content registration and view objects.
 */
#include "tools/shots/WindowHooks.h"

#include "game/view/LevelView.h"
#include "game/view/WindowScene.h"

namespace shots {

game::LevelSceneHooks window_dress_hooks() {
  game::LevelSceneHooks hooks;
  hooks.dress = [](platform::World& world) { game::window::dress_window_scene(world); };
  return hooks;
}

game::LevelSceneHooks window_view_hooks() {
  game::LevelSceneHooks hooks = window_dress_hooks();
  hooks.view = [](platform::World& world) {
    game::window::register_window_content(world);
    game::build_view_objects(world);
  };
  return hooks;
}

}  // namespace shots
