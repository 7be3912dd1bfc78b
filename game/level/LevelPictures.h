// Puts the level scenes' interface icons (drawn in code, IconArt.h) into a renderer's picture
// library under the names the interface uses (LevelIcons.h).
#pragma once

namespace platform {
class TextureLibrary;
}

namespace game {

// Adds every icon; pictures already there under those names are replaced.
void register_level_pictures(platform::TextureLibrary& textures);

}  // namespace game
