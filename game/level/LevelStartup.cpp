// Getting into the level scenes (see LevelStartup.h).
#include "game/level/LevelStartup.h"

#include "game/state/DataManager.h"
#include "game/state/GameAA.h"
#include "game/state/GameSetup.h"
#include "game/state/LevelFile.h"
#include "platform/device/Device.h"
#include "platform/device/Log.h"
#include "platform/scene/Scenes.h"
#include "platform/text/Localization.h"

#include <algorithm>
#include <system_error>

namespace game {

namespace {
// Gets the player from program start into a level scene. `start_level_game` loads the texts and
// registers the scenes, then opens scene 0 if there is one; otherwise `enter_current_level` loads
// the save, builds a fresh state from the level files when the save has no levels, repairs the
// current level and its unlock records, saves and loads the scene. The order matters because the
// level scene reads the save again when it starts.
constexpr std::string_view kDefaultScene = "Level1";
}  // namespace

// All or nothing: the result holds either the levels of all the files or an error and no levels. A
// level's position in the list is its id elsewhere, so dropping one bad file would shift the ids
// after it.
LevelCatalogue read_level_catalogue(const std::filesystem::path& folder) {
  LevelCatalogue catalogue;
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  // The error code overloads keep a missing folder from throwing; a failure to open or advance
  // ends the loop and is reported below.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec) && it->path().extension() == ".json") files.push_back(it->path());
  if (ec) {
    catalogue.error = "level catalogue " + folder.string() + ": cannot read the folder: " + ec.message();
    return catalogue;
  }
  // Directory order is unspecified, so sorting fixes the ids. The order is textual, hence the
  // padded names: "009.json" sorts before "010.json", but "9.json" would sort after "10.json".
  std::sort(files.begin(), files.end());
  if (files.empty()) {
    catalogue.error = "level catalogue " + folder.string() + ": no level file (NNN.json) in it";
    return catalogue;
  }
  for (const std::filesystem::path& file : files) {
    LevelFileResult level = read_level_file(file);
    if (!level) {
      catalogue.error = level.error;
      catalogue.levels.clear();
      return catalogue;
    }
    catalogue.levels.push_back(std::move(*level.level));
  }
  return catalogue;
}

GameAA fresh_game_state(std::vector<Level> levels, const platform::Device& device) {
  GameAA aa;
  aa.levels = std::move(levels);
  aa.availableHints = kInitialHints;
  aa.language = device.interface_language();
  aa.supportsShadow = device.supports_shadows();
  aa.currentLevelID = 0;
  // Creates the first progress record as well as unlocking it, as `levelProps` starts empty.
  unlock_through(aa, 0);
  return aa;
}

// Starts at 0 so that appended records land at the index matching their id. With 2 records and
// `levelId` 3, entries 0 and 1 are unlocked in place and 2 and 3 are appended. Existing progress
// is kept, and a negative id does nothing.
void unlock_through(GameAA& aa, int levelId) {
  for (int i = 0; i <= levelId; ++i) {
    if (i >= static_cast<int>(aa.levelProps.size())) {
      LevelProps props;
      props.id = i;
      aa.levelProps.push_back(props);
    }
    aa.levelProps[static_cast<std::size_t>(i)].levelUnlock = true;
  }
}

void apply_saved_language(platform::Localization& texts, const GameAA& aa) {
  texts.set_language(aa.language.value_or(std::string(platform::Localization::kFallbackLanguage)));
}

std::string current_level_scene(const GameAA& aa) {
  const Level* level = CurrentLevel(aa);
  // The default scene covers two cases: no current level in the state, and a level whose name
  // gives no scene.
  if (!level) return std::string(kDefaultScene);
  const std::string_view scene = scene_of(level->name);
  return std::string(scene.empty() ? kDefaultScene : scene);
}

bool enter_current_level(platform::Scenes& scenes, const platform::Device& device,
                         const std::filesystem::path& levelFolder, platform::Localization* texts) {
  // Has to come first, as the empty level list tested below is what tells a first start from a
  // saved game.
  DataManager::Load();
  bool changed = false;
  if (GameManager::AA().levels.empty()) {
    LevelCatalogue catalogue = read_level_catalogue(levelFolder);
    if (!catalogue) {
      platform::log::error("start: {}; there is nothing to play", catalogue.error);
      return false;
    }
    GameManager::AA(fresh_game_state(std::move(catalogue.levels), device));
    if (platform::SaveStore* store = DataManager::Store()) GameSetup::MarkDataVersion(*store);
    changed = true;
  }
  GameAA& aa = GameManager::AA();
  // The negative test comes first because the cast would turn -1 into a huge index. Here `levels`
  // came from the save or from a catalogue that had at least one file, so falling back to 0 is in
  // range.
  if (aa.currentLevelID < 0 || static_cast<std::size_t>(aa.currentLevelID) >= aa.levels.size()) {
    platform::log::error("start: the saved current level {} is not in the catalogue of {}; playing level 1",
                         aa.currentLevelID, aa.levels.size());
    aa.currentLevelID = 0;
    changed = true;
  }
  // A record is needed at the index of the current level: with 3 records and current level 4,
  // entries 0 to 4 end up present and unlocked.
  if (aa.levelProps.size() <= static_cast<std::size_t>(aa.currentLevelID)) {
    unlock_through(aa, aa.currentLevelID);
    changed = true;
  }
  // The level scene loads the save again when it starts, so what was set here must be in it.
  if (changed) DataManager::Save();
  // Set before the load so that the scene is built with the saved language.
  if (texts) apply_saved_language(*texts, aa);
  scenes.load(current_level_scene(aa));
  return true;
}

bool start_level_game(platform::Scenes& scenes, const platform::Device& device, platform::Localization& texts,
                      const std::filesystem::path& content, const LevelSceneHooks& hooks) {
  texts.load_folder(content / "text");
  register_level_scenes(scenes, hooks);
  // Asked after registration, since the hooks may decide which scenes exist. When scene 0 exists,
  // the save is not loaded here and the level files are not read.
  if (scenes.has_scene(0)) {
    scenes.load(0);
    return true;
  }
  return enter_current_level(scenes, device, content / "levels", &texts);
}

}  // namespace game
