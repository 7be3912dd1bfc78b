// The level select panel as the level scenes build it: a dimmed backdrop, a window that slides
// down from the top edge, sixteen level buttons in four rows, two arrows and a close button.
#pragma once

#include "platform/core/Math.h"

#include <string>

namespace platform {
class GameObject;
class World;
class Button;
}  // namespace platform

namespace game {

class LevelSelectManager;

// Object names, which the simulator and tests click by.
inline constexpr const char* kLevelSelectPanelName = "LevelSelectPanel";
inline constexpr const char* kLevelsPrevName = "LevelsPrev";
inline constexpr const char* kLevelsNextName = "LevelsNext";
inline constexpr const char* kCloseLevelSelectName = "CloseLevelSelect";

// The button object of holder i (0-based) is "LevelButton" followed by i + 1 on two digits.
std::string level_button_name(int holder);

// The default pictures of the level select (picture names the renderer's library holds).
struct LevelSelectPictures {
  static constexpr const char* kLocked = "LevelLocked";
  static constexpr const char* kGris = "LevelGris";
  static constexpr const char* kVerde = "LevelVerde";
  static constexpr const char* kAzul = "LevelAzul";
  static constexpr const char* kStars = "StarsNone";
  static constexpr const char* kStar1 = "Stars1";
  static constexpr const char* kStar2 = "Stars2";
  static constexpr const char* kStar3 = "Stars3";
};

struct LevelSelectPanel {
  platform::GameObject* panel = nullptr;  // shown and hidden by the level controller; starts hidden
  LevelSelectManager* manager = nullptr;
  platform::Button* close = nullptr;
};

// Builds the panel under `canvas` (an object with a Canvas), hidden.
LevelSelectPanel build_level_select_panel(platform::World& world, platform::GameObject& canvas);

}  // namespace game
