// Getting into the level scenes: the level catalogue from the level files, the game state made
// ready for a level, and the scene of the current level. NOTE: the first-run set-up and the intro
// take this over when they exist; until then a host enters the current level's scene directly.
#pragma once

#include "game/level/LevelScene.h"
#include "game/state/GameAA.h"
#include "game/state/Records.h"

#include <filesystem>
#include <string>
#include <vector>

namespace platform {
class Device;
class Localization;
class Scenes;
}  // namespace platform

namespace game {

inline constexpr int kInitialHints = 3;  // the hint stock of a new player

struct LevelCatalogue {
  std::vector<Level> levels;
  std::string error;  // empty when every file was read

  explicit operator bool() const { return error.empty(); }
};

// The level files NNN.json of `folder`, in name order. The first file that cannot be read ends the
// reading with its error line; a folder with no level file is an error too.
LevelCatalogue read_level_catalogue(const std::filesystem::path& folder);

// A new player's game state: the catalogue, the starting hint stock, the device's language and
// shadow support, level 0 unlocked and current.
GameAA fresh_game_state(std::vector<Level> levels, const platform::Device& device);

// Makes sure levels 0 to `levelId` each have a progress record, unlocked (records already there
// keep what they hold, and are unlocked).
void unlock_through(GameAA& aa, int levelId);

// Sets the texts' language to the one the game state stores (the fallback language when none is).
void apply_saved_language(platform::Localization& texts, const GameAA& aa);

// The scene of the current level (its name up to the first "-"); "Level1" when the current level
// is not in the catalogue or has no name.
std::string current_level_scene(const GameAA& aa);

// For a host: loads the save, starts a new player when it holds no catalogue (saving the new
// state), gives the player a first progress record when there is none, and loads the current
// level's scene, in the player's language when `texts` is given. False, with an error line, when
// there is no catalogue at all.
bool enter_current_level(platform::Scenes& scenes, const platform::Device& device,
                         const std::filesystem::path& levelFolder, platform::Localization* texts = nullptr);

// For a host (the window game): loads the interface texts of `content`/text, registers the level
// scenes and the closing scene with `hooks`, and starts the game: in the intro when the host has
// registered one at position 0 of the scene list (it hands over to the current level's scene),
// otherwise straight in the current level's scene (enter_current_level with `content`/levels).
// The host sets the save store first (DataManager::SetStore). False when there is nothing to play.
bool start_level_game(platform::Scenes& scenes, const platform::Device& device, platform::Localization& texts,
                      const std::filesystem::path& content, const LevelSceneHooks& hooks = {});

}  // namespace game
