// The fixed part of a level as the rules see it: every tile by record and by slot, the
// tiles that move (loose raised tiles and lifts), and the characters' start places.
#pragma once

#include "game/state/DirectionTable.h"
#include "game/state/LevelValidator.h"
#include "game/state/Records.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game::rules {

// The playable-level limits (LevelValidator.h), which the state's layout relies on: one place per
// moving tile, a rest tile's record index in one byte, slot indices in one byte with room to spare.
inline constexpr int kMaxDynamic = kMaxMovingTiles;
inline constexpr int kMaxRecords = kMaxLevelRecords;
inline constexpr int kMaxBoardSide = kMaxLevelSide;
// Free slots kept around the tiles, so that every probe (at most three slots ahead) and every
// step off the edge stays on the grid.
inline constexpr int kBoardMargin = 3;
// Height of a character resting on the ground floor and on the second floor, and their gap.
inline constexpr float kGroundRestY = 0.1f;
inline constexpr float kSecondRestY = 0.6f;
inline constexpr float kFloorStep = 0.5f;

// One record of the level's tile list (Slot records included, so indices match the records).
struct TileInfo {
  TileType type = TileType::Slot;
  bool builds = false;  // false for Slot records: no tile, no collider
  bool still = false;
  bool endPoint = false;
  bool liftOn = false;
  bool secondFloor = false;  // Empty2nd or Robot: raised by 0.5, on the layer "SecondFloor"
  bool isLift = false;       // type Lift (bumps a character whether it moves or not)
  MoveDir conveyor = MoveDir::None;
  int x = 0;
  int z = 0;
  int dynamic = -1;  // index among the moving tiles, or -1 for a tile that never moves
};

// A moving tile: a loose raised tile (slides when pushed, may drop) or a lift (rides the switch).
struct DynamicTile {
  int record = 0;
  bool lift = false;
};

// The step of `dir` (kBoardStep); no step for None.
constexpr platform::Vec3 board_step(MoveDir dir) {
  return kBoardStep.at(dir, platform::Vec3(0.0f));
}

// The fixed raised tiles a character resting on the ground floor at the centre of a slot sees
// ahead in one direction (its look ahead reaches two slots): how many, and the nearest.
struct FixedAhead {
  std::uint8_t count = 0;
  std::uint8_t slots = 0;  // how far the nearest lies, in slots
  std::int16_t record = -1;
};

struct Board {
  std::vector<TileInfo> tiles;  // one per record
  std::vector<DynamicTile> dynamic;
  int loose_count = 0;  // the loose raised tiles come first in `dynamic`, then the lifts
  // Grid of slots with the margin: cell (x, z) is at index (x - min_x) + (z - min_z) * width.
  int min_x = 0;
  int min_z = 0;
  int width = 0;
  int depth = 0;
  std::vector<std::int16_t> ground;  // record of the fixed ground-floor tile of each cell, or -1
  std::vector<std::int16_t> raised;  // record of the fixed second-floor tile of each cell, or -1
  std::vector<FixedAhead> ahead;     // per cell and MoveDir (cell * 4 + direction)
  int zada_record = -1;              // the start tile
  int revu_record = -1;              // the end tile
  bool isLiftOn = false;

  int cell(int x, int z) const {
    const int cx = x - min_x;
    const int cz = z - min_z;
    if (cx < 0 || cz < 0 || cx >= width || cz >= depth) return -1;
    return cx + cz * width;
  }
  int cell_count() const { return width * depth; }
  int cell_x(int cell) const { return cell % width + min_x; }
  int cell_z(int cell) const { return cell / width + min_z; }
  // Creation order of a tile's collider and of a character's (spawned right after its tile).
  static int tile_order(int record) { return 2 * record; }
  static int character_order(int record) { return 2 * record + 1; }
};

// A reason why a level cannot be played by the rules, with the JSON path it concerns.
struct BoardError {
  std::string path;  // JSON pointer into the level file, "/tiles/4/pos"
  std::string reason;
};

// Builds the board of a level, or names the first record that breaks the rules of our levels
// (level_problem, the one check every program makes).
std::optional<Board> build_board(const Level& level, BoardError* error = nullptr);

}  // namespace game::rules
