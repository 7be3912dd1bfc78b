// The window build's looks on the level scenes, for the picture tools that draw them.
#pragma once

#include "game/level/LevelStartup.h"

namespace shots {

// The window build's meshes, pictures and scenery, the board's decorations and dressing, the
// environment. The camera rig and the light are the level scene's own (they follow the levels'
// framing).
game::LevelSceneHooks window_dress_hooks();

// The same, with the view of the window build's single level scenes (its content registered and
// its view objects built; the controller applies the level's settings over it).
game::LevelSceneHooks window_view_hooks();

}  // namespace shots
