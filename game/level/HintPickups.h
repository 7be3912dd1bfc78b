// Where a level's hint pick-ups float: the optional "hintPickups" of its level file, kept by level
// name in a table that hosts fill from the level files and level scenes read when they build.
#pragma once

#include "platform/core/Math.h"

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class World;
}

namespace game {

class HintPickupTable {
 public:
  static constexpr float kHeight = 0.4f;  // above the tile: 0.3 above a character resting there

  HintPickupTable() = default;
  // Also registers with the world, so level scenes find it with world.find_service<HintPickupTable>().
  explicit HintPickupTable(platform::World& world);
  ~HintPickupTable();
  HintPickupTable(const HintPickupTable&) = delete;
  HintPickupTable& operator=(const HintPickupTable&) = delete;

  void set(std::string levelName, std::vector<platform::Vec3> tilePositions);
  // The tile positions for a level; empty for a level without pick-ups.
  const std::vector<platform::Vec3>& find(std::string_view levelName) const;
  // Reads every *.json level file of `folder`; a file that cannot be read logs its error line and is
  // skipped. Returns how many levels have pick-ups.
  std::size_t load_folder(const std::filesystem::path& folder);

 private:
  platform::World* world_ = nullptr;
  std::map<std::string, std::vector<platform::Vec3>, std::less<>> pickups_;
};

// Places the pick-ups of the current level (from the world's table, if it has one) over their
// tiles. Returns how many were placed.
int spawn_hint_pickups(platform::World& world);

}  // namespace game
