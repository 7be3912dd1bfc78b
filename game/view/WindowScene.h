// The level scene of the window build: the board scene, its decorations and dressing, the view
// (camera, light, fog), the scenery, and the flow from one level to the next.
#pragma once

#include "platform/core/Component.h"

#include <functional>
#include <string>

namespace platform {
class World;
}

namespace game::window {

// Registers the meshes, pictures and scenery templates the scene draws (once per world).
void register_window_content(platform::World& world);

// Builds one level scene into `world` for GameAA's current level: the board scene, dressed, with
// the view and the scenery (scripted runs and single level files: no level controller).
void build_window_scene(platform::World& world);

// What the window build adds to the level controller's scenes (the hooks of register_level_scenes):
// the view without the level's settings (the controller applies them), and the dressing.
void build_window_view(platform::World& world);
void dress_window_scene(platform::World& world);

// Moves on after a level ends: a won level leads to the next (the last one to the first), a lost
// one is restarted in place. `load_level(index)` switches scenes. It also answers the keys of undo,
// redo, restart, the hint from here and the next level on the bare board (the level controller
// does in the game).
class LevelFlow : public platform::Component {
 public:
  static constexpr double kAfterWinSeconds = 3.0;
  static constexpr double kAfterLossSeconds = 2.0;

  std::function<void(int level)> load_level;
  bool autoAdvance = true;
  // Off while a replay plays the board: the player's undo or restart would play another game.
  bool answerShortcuts = true;

  void Update() override;

 private:
  void AnswerShortcuts();

  double ended_at_ = -1.0;
};

}  // namespace game::window
