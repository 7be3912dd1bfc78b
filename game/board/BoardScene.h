// The board part of a level scene: the board root, the swipe input, the hint hand and the sound
// manager's object, with the templates and layers they need.
#pragma once

namespace platform {
class World;
}

namespace game {

// Builds the board scene into `world`, whose host provides the physics, tween, pool, template,
// random and input services. The board itself is built from GameAA's current level in the first
// frame (TileManager::Start).
void build_board_scene(platform::World& world);

// Clears the per-level flags of the game state as a level scene does when it starts: not paused,
// not won or lost, no hint mode, no moves yet.
void clear_level_flags();

}  // namespace game
