// Pictures and meshes of the menus, hints and story, drawn in code for a renderer's libraries: the
// level select's buttons and star strips, the language flags, the speakers' portraits, the credits
// pages' icons, the hint hand and the hint pick-up.
#pragma once

#include "platform/render/Colour.h"

#include <string>
#include <vector>

namespace platform {
class MeshLibrary;
class TextureLibrary;
}  // namespace platform

namespace game {

// Mesh names. The hand points along its own −x (see HandNewManager).
inline constexpr const char* kHintHandMesh = "HintHand";
inline constexpr const char* kHintPickupMesh = "HintPickup";

struct MenuPicture {
  std::string name;
  int width = 0;
  int height = 0;
  std::vector<platform::Colour> pixels;  // linear colour, straight alpha; rows bottom to top
};

// Every picture the menus, hints and story name, with its size in pixels.
std::vector<MenuPicture> draw_menu_pictures();

// Adds the pictures and the two meshes; ones already there under those names are replaced.
void register_menu_art(platform::TextureLibrary& textures, platform::MeshLibrary& meshes);

}  // namespace game
