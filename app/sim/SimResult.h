// What the simulator prints: the outcome of a played run, as one JSON object.
#pragma once

#include "platform/core/Math.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace game::sim {

struct TileOut {
  int id = 0;  // index of the tile's record in the level's list (Slot records counted)
  std::string type;
  platform::Vec3 pos{0.0f};
};

struct SwipeOut {
  std::string token;
  bool accepted = false;
};

struct SimResult {
  int moves = 0;
  bool theyMet = false;
  bool showWin = false;
  bool isGameOver = false;
  bool liftOnOff = false;
  platform::Vec3 zada{0.0f};
  platform::Vec3 revu{0.0f};
  std::vector<TileOut> tiles;
  std::vector<SwipeOut> swipes;
  std::vector<std::string> sounds;
  // Warnings and errors the game logged during the run (not part of the JSON; stderr lines).
  std::vector<std::string> problems;
};

// Positions are rounded to 2 decimals (and -0 printed as 0), so runs compare as text.
nlohmann::ordered_json position_json(const platform::Vec3& v);
nlohmann::ordered_json to_json(const SimResult& result);

}  // namespace game::sim
