// The level select panel (see LevelSelectManager.h).
#include "game/levelselect/LevelSelectManager.h"

#include "game/audio/AudioManager.h"
#include "game/levelselect/ButtonPulse.h"
#include "game/state/GameAA.h"
#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <string>

namespace game {

namespace {

// Shows one block of the level catalogue at a time on a fixed set of holders that are refilled,
// not rebuilt. Start reads the catalogue, opens on the block of the current level and wires the
// arrows, which change currentBlock and call ShowStage again. ShowStage gives a catalogue index to
// each holder it fills, and FillHolder looks up the holder's parts and gives its button a new tap
// action. LoadLevel writes the choice into the shared game state, then messages the level
// controller. Blocks count from 1 but level indices from 0, hence the "currentBlock - 1" in the
// conversions.
constexpr std::string_view kNextSound = "LevelsNext";
constexpr std::string_view kBackSound = "LevelsBack";
constexpr std::string_view kLockedSound = "ClickDisable";

// The first object under `root` (itself included, depth first) whose name contains `mark`.
platform::GameObject* find_named_like(platform::GameObject& root, std::string_view mark) {
  if (root.name().find(mark) != std::string::npos) return &root;
  for (platform::GameObject* child : root.children())
    if (platform::GameObject* found = find_named_like(*child, mark)) return found;
  return nullptr;
}

// A missing arrow is accepted. Showing one also sets its picture back to white, clearing whatever
// tint it had.
void show_arrow(platform::Button* arrow, bool shown) {
  if (!arrow) return;
  arrow->object().set_active(shown);
  if (shown)
    if (platform::Image* picture = arrow->image()) picture->set_colour(platform::kWhite);
}

}  // namespace

// Division rounded up: 16 levels at 16 a block give 31 / 16 = 1, and 17 give 32 / 16 = 2. perBlock
// must not be zero, which Start sees to before calling.
int LevelSelectManager::BlocksFor(int count, int perBlock) {
  return count <= 0 ? 0 : (count + perBlock - 1) / perBlock;
}

void LevelSelectManager::Start() {
  if (levelsXBlock <= 0) {
    platform::log::error("level select \"{}\": {} levels a block is not a positive count; showing {} a block",
                         object().name(), levelsXBlock, kDefaultLevelsXBlock);
    levelsXBlock = kDefaultLevelsXBlock;
  }
  // Only reported: ShowStage limits itself to the holders that exist, so the levels that would
  // stand on the missing ones get no button.
  if (levels.size() < static_cast<std::size_t>(levelsXBlock))
    platform::log::error("level select \"{}\": {} button holders for {} levels a block; the missing ones are skipped",
                         object().name(), levels.size(), levelsXBlock);
  show_arrow(prev.get(), true);
  show_arrow(next.get(), true);
  const GameAA& aa = GameManager::AA();
  totalLevels = static_cast<int>(aa.levels.size());
  currentLevelID = aa.currentLevelID;
  totalBlocks = BlocksFor(totalLevels, levelsXBlock);
  // The block of a level is the number of blocks needed to hold everything up to and including it:
  // index 15 gives BlocksFor(16, 16) = 1, index 16 gives 2.
  currentBlock = BlocksFor(currentLevelID + 1, levelsXBlock);
  if (platform::Button* p = prev.get()) p->add_listener([this] { PrevNextBlock(false); });
  if (platform::Button* n = next.get()) n->add_listener([this] { PrevNextBlock(true); });
  ShowStage();
}

void LevelSelectManager::PrevNextBlock(bool flag) {
  // No range check: the arrows are hidden at the ends.
  if (flag) {
    currentBlock += 1;
    AudioManager::Play2D(kNextSound, true);
  } else {
    currentBlock -= 1;
    AudioManager::Play2D(kBackSound, true);
  }
  ShowStage();
}

// Any field may come back null, and all are null for an index out of range or a holder that is
// gone, so callers test each one.
LevelSelectManager::HolderParts LevelSelectManager::PartsOf(std::size_t holder) const {
  HolderParts parts;
  platform::GameObject* root = holder < levels.size() ? levels[holder].get() : nullptr;
  if (!root) return parts;
  parts.button = root->get_component_in_children<platform::Button>(true);
  if (parts.button) {
    // Searched from the button rather than the holder, so a text or pulse placed beside the button
    // is not picked up.
    parts.label = parts.button->object().get_component_in_children<platform::Text>(true);
    parts.pulse = parts.button->object().get_component_in_children<ButtonPulse>(true);
  }
  // The search begins at the holder itself, so neither the holder's name nor the button's may
  // contain the mark, or it would be taken in place of the strip.
  if (platform::GameObject* strip = find_named_like(*root, kStarsChildMark))
    parts.stars = strip->get_component<platform::Image>();
  return parts;
}

// The view points into the strings of `icons`, so it must be used before those change.
std::string_view LevelSelectManager::StagePicture(std::string_view levelName) const {
  const std::string_view scene = scene_of(levelName);
  if (scene == "Level1") return icons.gris;
  if (scene == "Level2") return icons.verde;
  if (scene == "Level3") return icons.azul;
  return {};
}

void LevelSelectManager::ShowStage() {
  show_arrow(prev.get(), currentBlock != 1);
  show_arrow(next.get(), currentBlock < totalBlocks);
  // The clamp to 0 comes before the cast, since a negative count would turn into a huge unsigned
  // one.
  const std::size_t shown = std::min(levels.size(), static_cast<std::size_t>(std::max(levelsXBlock, 0)));
  for (std::size_t i = 0; i < shown; ++i) {
    platform::GameObject* holder = levels[i].get();
    if (!holder) continue;
    // An earlier, shorter block may have hidden this holder.
    holder->set_active(true);
    // With 16 a block, holder 3 of block 2 is 3 + 16 * 1 = index 19, labelled 20.
    const int index = static_cast<int>(i) + levelsXBlock * (currentBlock - 1);
    if (index >= totalLevels || index < 0) {
      // Indices rise with the holders, so the first one past the end means the rest are too: with
      // 20 levels, block 2 fills holders 0 to 3 and hides 4 to 15.
      for (std::size_t j = i; j < shown; ++j)
        if (platform::GameObject* rest = levels[j].get()) rest->set_active(false);
      return;
    }
    FillHolder(i, index);
  }
}

void LevelSelectManager::FillHolder(std::size_t holder, int index) {
  const HolderParts parts = PartsOf(holder);
  if (parts.label) parts.label->set_text(std::to_string(index + 1));
  if (parts.pulse) {
    parts.pulse->set_enabled(index == currentLevelID);
    // A disabled pulse leaves the scale where it stopped, so a holder that showed the current
    // level before the block turned would stay swollen.
    if (index != currentLevelID && parts.button) parts.button->object().set_local_scale(platform::Vec3(1.0f));
  }
  const GameAA& aa = GameManager::AA();
  platform::Image* picture = parts.button ? parts.button->image() : nullptr;
  const auto set_picture = [picture](std::string_view name) {
    if (picture) picture->set_picture(std::string(name));
  };
  const auto set_strip = [&parts](const std::string& name) {
    if (parts.stars) parts.stars->set_picture(name);
  };
  platform::Button::Action tap;
  // The progress records may be fewer than the levels; an index without one is shown locked and
  // answers with a sound.
  if (index < static_cast<int>(aa.levelProps.size())) {
    const LevelProps& props = aa.levelProps[static_cast<std::size_t>(index)];
    const std::string_view stage = index < static_cast<int>(aa.levels.size())
                                       ? StagePicture(aa.levels[static_cast<std::size_t>(index)].name)
                                       : std::string_view{};
    if (props.levelComplete) {
      // Any other rating leaves the strip as it was.
      if (props.stars == 3) set_strip(icons.star3);
      if (props.stars == 2) set_strip(icons.star2);
      if (props.stars == 1) set_strip(icons.star1);
      set_picture(stage);
    } else {
      set_strip(icons.stars);
      set_picture(props.levelUnlock ? stage : std::string_view(icons.locked));
    }
    tap = [this, index] { LoadLevel(index); };
  } else {
    set_strip(icons.stars);
    set_picture(icons.locked);
    tap = [this] { PlaySoundLevelUnlocked(); };
  }
  if (parts.button) {
    parts.button->set_interactable(true);
    // Holders are reused between blocks. Without this, the first button on block 2 would run its
    // block 1 action, for index 0, as well as the one for index 16.
    parts.button->remove_all_listeners();
    parts.button->add_listener(std::move(tap));
  }
}

void LevelSelectManager::PlaySoundLevelUnlocked() {
  AudioManager::Play2D(kLockedSound, true);
}

void LevelSelectManager::LoadLevel(int levelId) {
  GameAA& aa = GameManager::AA();
  // Tapping the level already being played changes nothing, not even the time scale.
  if (levelId == aa.currentLevelID) return;
  aa.isHintMode = false;
  // Set before the message goes out, since the message carries only the operation's name and no
  // level number.
  aa.currentLevelID = levelId;
  // The menu may have stopped the game's time.
  world().clock().set_time_scale(1.0f);
  if (platform::GameObject* controller = world().find_with_tag(kLevelManagerTag))
    world().send(*controller, kLoadLevelOperation);
}

// The reverse of ShowStage's sum: on block 2 of 16, index 19 gives holder 3, while index 5 gives
// -11 and so nullptr.
platform::Button* LevelSelectManager::ButtonFor(int levelIndex) const {
  const int first = levelsXBlock * (currentBlock - 1);
  const int holder = levelIndex - first;
  if (levelIndex < 0 || levelIndex >= totalLevels || holder < 0 || holder >= levelsXBlock) return nullptr;
  return PartsOf(static_cast<std::size_t>(holder)).button;
}

}  // namespace game
