// The playable-level rules, checked record by record in the order the board is built.
#include "game/state/LevelValidator.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string_view>
#include <tuple>
#include <utility>

namespace game {
namespace {

// A record coordinate counts as a whole slot when it is this close to one.
constexpr float kWholeSlotTolerance = 1e-4f;
// This bound also keeps the casts to int in layout_problem() within range.
constexpr float kFarthestSlot = 1000.0f;

bool second_floor(TileType t) {
  return t == TileType::Empty2nd || t == TileType::Robot;
}

std::string tile_path(std::size_t index, std::string_view field) {
  return "/tiles/" + std::to_string(index) + "/" + std::string(field);
}

// With the tolerance, 2.00005 counts as slot 2 and 2.01 is refused. NaN and infinity fail as well,
// because the difference is then NaN and the comparison is false.
bool whole(float v) {
  const float r = std::round(v);
  return std::fabs(v - r) <= kWholeSlotTolerance && std::fabs(r) <= kFarthestSlot;
}

// Checks what can be told from one record at a time, plus the number of start and end tiles. The
// first fault found is returned, so the order of the checks decides which line the user sees.
std::optional<LevelProblem> record_problem(const Level& level) {
  if (level.tiles.size() > static_cast<std::size_t>(kMaxLevelRecords))
    return LevelProblem{"/tiles", "more than " + std::to_string(kMaxLevelRecords) + " records"};
  bool start = false, end = false;
  for (std::size_t i = 0; i < level.tiles.size(); ++i) {
    const tls& t = level.tiles[i];
    // Slot records must pass this check too; the remaining rules of the loop are for built tiles
    // and start after the skip below.
    if (!whole(t.pos.x) || !whole(t.pos.z)) return LevelProblem{tile_path(i, "pos"), "x and z must be whole slots"};
    if (t.type == TileType::Slot) continue;
    if (t.pos.y != 0.0f)
      return LevelProblem{tile_path(i, "pos"), "height must be 0 (the board raises second-floor tiles by itself)"};
    if (t.type == TileType::Lift && (t.liftOn || t.endPoint))
      return LevelProblem{tile_path(i, t.liftOn ? "liftOn" : "endPoint"),
                          "a lift cannot be a switch or a meeting tile"};
    if (is_start_tile(t.type)) {
      if (start) return LevelProblem{tile_path(i, "type"), "a second start tile (one Zada only)"};
      start = true;
    }
    if (is_end_tile(t.type)) {
      if (end) return LevelProblem{tile_path(i, "type"), "a second end tile (one Revu only)"};
      end = true;
    }
  }
  // A missing tile has no record to point at, so the path names the whole list.
  if (!start) return LevelProblem{"/tiles", "no start tile (Zada's)"};
  if (!end) return LevelProblem{"/tiles", "no end tile (Revu's)"};
  return std::nullopt;
}

// Expects a level that has passed record_problem(): positions are then whole and near enough to
// zero to be rounded and cast to int.
std::optional<LevelProblem> layout_problem(const Level& level) {
  int lo_x = 0, hi_x = 0, lo_z = 0, hi_z = 0;
  bool first = true;
  for (const tls& t : level.tiles) {
    if (t.type == TileType::Slot) continue;
    const int x = static_cast<int>(std::round(t.pos.x));
    const int z = static_cast<int>(std::round(t.pos.z));
    // The first built tile sets all four bounds, so a board lying between x 100 and 105 spans 6
    // slots and is not stretched to reach 0.
    lo_x = first ? x : std::min(lo_x, x);
    hi_x = first ? x : std::max(hi_x, x);
    lo_z = first ? z : std::min(lo_z, z);
    hi_z = first ? z : std::max(hi_z, z);
    first = false;
  }
  // Both end slots count: x from 0 to 13 is 14 slots and passes, 0 to 14 is 15 and is refused.
  if (hi_x - lo_x + 1 > kMaxLevelSide || hi_z - lo_z + 1 > kMaxLevelSide)
    return LevelProblem{"/tiles", "the board spans more than " + std::to_string(kMaxLevelSide) + " slots a side"};
  // (floor, x, z) → the record that holds the slot.
  std::map<std::tuple<bool, int, int>, std::size_t> taken;
  int moving = 0;
  for (std::size_t i = 0; i < level.tiles.size(); ++i) {
    const tls& t = level.tiles[i];
    if (t.type == TileType::Slot) continue;
    // The floor is part of the key, so a raised tile may share x and z with a ground tile, but two
    // tiles of one floor may not.
    const bool raised = second_floor(t.type);
    const auto slot =
        std::make_tuple(raised, static_cast<int>(std::round(t.pos.x)), static_cast<int>(std::round(t.pos.z)));
    if (const auto held = taken.find(slot); held != taken.end())
      return LevelProblem{tile_path(i, "pos"),
                          "slot already holds record " + std::to_string(held->second) + " on the same floor"};
    taken.emplace(slot, i);
    // A lift counts once even though it is not a raised type; anything marked `still` is left out.
    if (!t.still && (raised || t.type == TileType::Lift)) ++moving;
  }
  if (moving > kMaxMovingTiles)
    return LevelProblem{"/tiles", "more than " + std::to_string(kMaxMovingTiles) + " loose tiles and lifts"};
  return std::nullopt;
}

}  // namespace

std::optional<LevelProblem> level_problem(const Level& level) {
  if (auto problem = record_problem(level)) return problem;
  return layout_problem(level);
}

}  // namespace game
