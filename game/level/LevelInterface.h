// The interface of a level scene: the heads-up bars, the stage banner and every panel of the level
// controller, built in code and handed to the controller's holder records.
#pragma once

#include "platform/render/Colour.h"

#include <string>
#include <string_view>

namespace platform {
class World;
class GameObject;
class Localization;
}  // namespace platform

namespace game {

class LevelsManager;
struct GameAA;

// The level's heading (top bar and stage banner): "Level" and its number in the catalogue; a guest
// level (one of the player's own, from the editor) has no number there and is headed by the title
// it was given, or by the number when it has none.
std::string level_heading(const platform::Localization* text, const GameAA& aa);
// The size the top bar draws `heading` at: the title size, smaller for a long title so that it
// keeps to one line (down to the captions' size, at which it may take a second).
float heading_size(std::string_view heading);

// What differs between the level scenes' interfaces.
struct StageStyle {
  std::string name;           // the scene ("Level1")
  int number = 1;             // the stage's number, shown on the banner
  platform::Colour colour{};  // the stage colour: banner, ground and sky tint
};

// Builds the canvas with the top and bottom bars, the stage banner and the panels, fills the
// controller's labels, panels, buttons, icons and stars, and returns the canvas.
platform::GameObject& build_level_interface(platform::World& world, LevelsManager& controller, const StageStyle& stage);

// The parts, in drawing order (later ones are drawn over earlier ones).
void build_heads_up(platform::World& world, platform::GameObject& canvas, LevelsManager& controller,
                    const StageStyle& stage);
void build_win_panel(platform::World& world, platform::GameObject& canvas, LevelsManager& controller);
void build_game_over_panel(platform::World& world, platform::GameObject& canvas, LevelsManager& controller);
void build_pause_panel(platform::World& world, platform::GameObject& canvas, LevelsManager& controller);
void build_hint_panels(platform::World& world, platform::GameObject& canvas, LevelsManager& controller);
void build_menu_panels(platform::World& world, platform::GameObject& canvas, LevelsManager& controller);
void build_warning_and_loading(platform::World& world, platform::GameObject& canvas, LevelsManager& controller);

}  // namespace game
