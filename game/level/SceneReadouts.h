// Read-outs and presses of the menus, hints and story for the level session and the simulator:
// the level select's buttons by name ("levels:N", "levels:prev", "levels:next"), the hint hand,
// the story lines on screen and the level select's block.
#pragma once

#include "game/state/Enums.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Button;
class World;
}  // namespace platform

namespace game {

class LevelsManager;

inline constexpr std::string_view kLevelSelectClickPrefix = "levels:";

// Whether `name` is a level select click: "levels:prev", "levels:next" or "levels:N" with N a
// catalogue index written in decimal.
bool IsLevelSelectClick(std::string_view name);

// The button a level select click names: the arrow, or the button of catalogue index N on the block
// shown; nullptr when the name is not a level select click, the scene has no level select, or the
// level is not on the block shown.
platform::Button* LevelSelectButton(const LevelsManager& controller, std::string_view name);

struct HandReadout {
  bool shown = false;
  MoveDir direction = MoveDir::None;
};
// The hint hand of the scene, if it has one.
std::optional<HandReadout> ReadHand(const platform::World& world);

// The texts of the story bubbles on screen, newest first.
std::vector<std::string> ShownStoryLines(const platform::World& world);

// The block the level select shows (0 before it was first opened); nothing without a level select.
std::optional<int> LevelSelectBlock(const LevelsManager& controller);

}  // namespace game
