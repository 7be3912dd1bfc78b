// What the menus, the story, the tutorial and the hints add to a level scene: the level select's
// buttons, the settings toggles, the credits pages, the story presenter, the tutorial help and the
// hint pick-ups.
#pragma once

#include "game/level/HelpManager1.h"
#include "game/level/LevelInterface.h"

#include <array>
#include <string_view>
#include <vector>

namespace platform {
class World;
}

namespace game {

class LevelsManager;

// Object names of the settings and credits buttons (the simulator and tests click by them).
inline constexpr std::string_view kMusicButton = "MusicButton";
inline constexpr std::string_view kDialogsButton = "DialogsButton";
inline constexpr std::string_view kShadowButton = "ShadowButton";
inline constexpr std::string_view kLanguageButton = "LanguageButton";

// The languages the language button goes through, in order, each with its flag picture (Arabic,
// a language of many countries, has a globe). The first four are the game's first languages.
inline constexpr std::array<std::string_view, 11> kLanguageCycle = {"English", "Spanish", "Portuguese", "Russian",
                                                                    "French",  "German",  "Italian",    "Japanese",
                                                                    "Korean",  "Chinese", "Arabic"};
inline constexpr std::array<std::string_view, 11> kFlagPictures = {
    "flag_english", "flag_spanish",  "flag_portuguese", "flag_russian", "flag_french", "flag_german",
    "flag_italian", "flag_japanese", "flag_korean",     "flag_chinese", "flag_arabic"};

// The tutorial: which entry of which level shows at which move count. The first two levels start
// in hint mode; then undo, a fall, pushing a raised tile, conveyors and the lift switch, each on the
// first level that has it.
std::vector<hlp> tutorial_entries();

// The scene "Level3" tells its story one bubble at a time; the others stack bubbles.
bool TellsStoryOneBubbleAtATime(std::string_view scene);

// Fills the controller's level select, settings and credits panels, puts the story presenter on
// its dialogs panel (hidden until the controller first shows it), adds the tutorial help and places
// the level's hint pick-ups.
void build_menu_contents(platform::World& world, LevelsManager& controller, const StageStyle& stage);

// Gives the scene's hint hand its look (once), for any scene with a board: the level scenes, and
// the window's bare board, whose tutorial levels start in hint mode too.
void dress_hint_hand(platform::World& world);

}  // namespace game
