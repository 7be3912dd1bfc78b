// LevelSelectManager: the level select panel of a level scene. Shows the catalogue a block of
// buttons at a time (number, stage picture or lock, star strip; the current level pulses), turns
// the blocks with two arrows, and makes a tapped unlocked level the current one and asks the
// level controller to load it.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Button;
class Image;
class Text;
}  // namespace platform

namespace game {

class ButtonPulse;

class LevelSelectManager : public platform::Component {
 public:
  static constexpr int kDefaultLevelsXBlock = 16;
  static constexpr const char* kStarsChildMark = "Stars";  // the star strip's name contains this
  static constexpr const char* kLevelManagerTag = "LevelManager";
  static constexpr const char* kLoadLevelOperation = "LoadLevel";

  // The pictures on the buttons, by picture name.
  struct icn {
    std::string locked;
    std::string gris;   // a level of the scene "Level1"
    std::string verde;  // "Level2"
    std::string azul;   // "Level3"
    std::string stars;  // star strip of a level not won yet
    std::string star1;
    std::string star2;
    std::string star3;
  };

  icn icons;
  std::vector<platform::ObjRef> levels;  // the button holders of one block, in display order
  platform::Ref<platform::Button> prev;
  platform::Ref<platform::Button> next;
  int levelsXBlock = kDefaultLevelsXBlock;
  int totalBlocks = 0;
  int totalLevels = 0;
  int currentLevelID = 0;
  int currentBlock = 0;  // counted from 1

  // The first time the panel is active: take the catalogue's size and the current level, open on
  // the block that holds it, wire the arrows and fill the buttons.
  void Start() override;

  void PrevNextBlock(bool flag);
  void ShowStage();
  void PlaySoundLevelUnlocked();
  void LoadLevel(int levelId);

  // The stage picture of a level by its scene ("Level1" gris …); empty for any other scene.
  std::string_view StagePicture(std::string_view levelName) const;
  // The button of catalogue index `levelIndex` when it is on the block shown; nullptr otherwise.
  platform::Button* ButtonFor(int levelIndex) const;

  // The parts of holder i: its button (the first found), the button's label and pulse, the strip.
  struct HolderParts {
    platform::Button* button = nullptr;
    platform::Text* label = nullptr;
    ButtonPulse* pulse = nullptr;
    platform::Image* stars = nullptr;
  };
  HolderParts PartsOf(std::size_t holder) const;

 private:
  static int BlocksFor(int count, int perBlock);
  void FillHolder(std::size_t holder, int levelIndex);
};

}  // namespace game
