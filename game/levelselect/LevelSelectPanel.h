// The level select's contents as the level scenes build them into their level select panel:
// sixteen level buttons in two rows of eight, each with its number and star strip, and two arrows.
#pragma once

#include <string>

namespace platform {
class GameObject;
class World;
}  // namespace platform

namespace game {

class LevelSelectManager;

// Object names, which the simulator and tests click by.
inline constexpr const char* kLevelsPrevName = "LevelsPrev";
inline constexpr const char* kLevelsNextName = "LevelsNext";

// The button object of holder i (0-based) is "LevelButton" followed by i + 1 on two digits.
std::string level_button_name(int holder);

// The default pictures of the level select (picture names the renderer's library holds).
struct LevelSelectPictures {
  static constexpr const char* kLocked = "ls_locked";
  static constexpr const char* kGris = "ls_gris";
  static constexpr const char* kVerde = "ls_verde";
  static constexpr const char* kAzul = "ls_azul";
  static constexpr const char* kStars = "ls_stars0";
  static constexpr const char* kStar1 = "ls_stars1";
  static constexpr const char* kStar2 = "ls_stars2";
  static constexpr const char* kStar3 = "ls_stars3";
  static constexpr const char* kArrowLeft = "ls_prev";
  static constexpr const char* kArrowRight = "ls_next";
};

// Adds the level select's manager to `panel` (an interface element at least 1500 × 700 canvas
// units, centred) and its buttons under it. The manager starts when the panel is first shown.
LevelSelectManager& add_level_select(platform::World& world, platform::GameObject& panel);

}  // namespace game
