// TileEditor: the authoring component of one level, which writes its level into the catalogue
// entry that the index in its object name gives.
#pragma once

#include "game/state/Records.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <optional>
#include <string_view>
#include <vector>

namespace game {

// One per level, on an object named like the level: "<scene>-<catalogue index>" ("Level2-7"
// fills entry 7, the level shown as number 8). Its fields are the level's content.
class TileEditor : public platform::Component {
 public:
  float solveTime = 0.0f;  // becomes the level's targetTime
  bool isLiftOn = false;
  bool isStarMode = false;
  platform::Vec3 camPosition{0.0f, 0.0f, 0.0f};
  float fieldOfView = 0.0f;
  platform::Vec2 fogDistance{0.0f, 0.0f};
  EnvType environment = EnvType::Environment1;
  std::vector<tls> tiles;
  std::vector<hint> hints;
  std::vector<dlg> dialogs;

  // Fills the fields from a level record (the catalogue loader's way of authoring).
  void Author(const Level& level);

  // Replaces the catalogue entry of its index. An object name without a valid index, or with an
  // index outside the catalogue, logs one error naming the object and leaves the catalogue as it was.
  void Start() override;

  // The index in a level name: the text after the first "-" up to the next one (or the end), read as
  // a decimal number of digits only; empty when there is none or it does not fit an int.
  static std::optional<int> IndexOf(std::string_view name);
};

}  // namespace game
