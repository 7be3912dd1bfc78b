// The board part of a level scene: the board root, the swipe input, the hint hand and the sound
// manager's object, with the templates and layers they need.
#pragma once

namespace platform {
class World;
}

namespace game {

// Builds the board scene into `world`, whose host provides the physics, tween, pool, template,
// random and input services: register_board_content, then build_board_objects.
void build_board_scene(platform::World& world);

// The layers, templates, pools and tile clips the board needs (again for every scene: what is
// there already stays).
void register_board_content(platform::World& world);

// The scene's objects: the sound manager's object, the hint hand, the swipe input and the board
// root tagged "TileManager", whose TileManager builds the board of GameAA's current level in the
// first frame. Also clears the per-level flags (clear_level_flags).
void build_board_objects(platform::World& world);

// Clears the per-level flags of the game state as a level scene does when it starts: not paused,
// not won or lost, no hint mode, no moves yet.
void clear_level_flags();

}  // namespace game
