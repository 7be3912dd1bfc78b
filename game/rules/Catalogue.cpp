// The catalogue plan (bands of levels, each adding one idea) and the dressing of its levels.
#include "game/rules/Catalogue.h"

#include "game/rules/Board.h"
#include "game/rules/Framing.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

namespace game::rules {
namespace {

struct Band {
  int first;  // catalogue index of the band's first level
  const char* kinds;
  int from;  // target optimum of the band's first level ...
  int to;    // ... and of its last
  int side;  // largest board side
};

// One idea at a time: meeting, pushing, walls, both, conveyors, then lifts, then mixtures.
constexpr Band kBands[] = {
    {0, "", 2, 5, 4},
    {6, "push", 3, 7, 5},
    {12, "still", 4, 8, 5},
    {18, "push,still", 5, 10, 5},
    {24, "conveyor", 4, 10, 5},
    {30, "conveyor,still", 6, 11, 5},
    {34, "conveyor,push", 7, 12, 6},
    {39, "lift", 4, 10, 5},
    {45, "lift,still", 7, 13, 6},
    {51, "lift,push", 8, 15, 6},
    {57, "conveyor,lift", 9, 16, 6},
    {63, "push,still,conveyor", 10, 17, 6},
    {67, "lift,push,still", 12, 20, 6},
    {75, "conveyor,push,lift", 14, 22, 6},
    {83, "push,still,conveyor,lift", 16, 26, 7},
    {92, "push,still,conveyor,lift", 22, 30, 7},
};
constexpr int kFirstMedal = 7;
constexpr int kMedalEvery = 3;
constexpr std::size_t kCatalogueStates = 3'000'000;

TileType conveyor_of_family(MoveDir dir, int family) {
  static constexpr TileType kTypes[3][4] = {
      {TileType::BandaLeft, TileType::BandaRight, TileType::BandaUp, TileType::BandaDown},
      {TileType::BandaDosLeft, TileType::BandaDosRight, TileType::BandaDosUp, TileType::BandaDosDown},
      {TileType::BandaEmptyLeft, TileType::BandaEmptyRight, TileType::BandaEmptyUp, TileType::BandaEmptyDown}};
  return kTypes[family][static_cast<int>(dir)];
}

}  // namespace

std::string scene_of_index(int i) {
  return i < 34 ? "Level1" : i < 67 ? "Level2" : "Level3";
}

PlanEntry plan_entry(int i) {
  std::size_t b = 0;
  while (b + 1 < std::size(kBands) && kBands[b + 1].first <= i) ++b;
  const Band& band = kBands[b];
  const int last = b + 1 < std::size(kBands) ? kBands[b + 1].first - 1 : kCatalogueSize - 1;
  const double t = last > band.first ? static_cast<double>(i - band.first) / (last - band.first) : 0.0;
  const int target = static_cast<int>(std::lround(band.from + (band.to - band.from) * t));
  PlanEntry e;
  std::string error;
  parse_kinds(band.kinds, e.kinds, error);
  e.min_moves = std::max(1, target - 1);
  e.max_moves = target + 1;
  e.max_side = band.side;
  e.medal = i >= kFirstMedal && (i - kFirstMedal) % kMedalEvery == 0;
  return e;
}

std::optional<Level> make_catalogue_level(int i, std::uint64_t seed) {
  const PlanEntry plan = plan_entry(i);
  GeneratorOptions o;
  o.seed = seed * 7919u + static_cast<std::uint64_t>(i);
  o.kinds = plan.kinds;
  o.min_moves = plan.min_moves;
  o.max_moves = plan.max_moves;
  o.max_side = plan.max_side;
  o.min_side = std::min(plan.max_side, 3 + i / 30);
  o.max_states = kCatalogueStates / 4;
  o.attempts = 200;
  std::vector<Generated> found = generate_levels(o, 1);
  if (found.empty()) return std::nullopt;
  Level level = std::move(found[0].level);
  if (plan.medal) {
    const auto board = build_board(level);
    const std::vector<MoveDir> longer = longer_solution(*board, found[0].solution.optimum, 1, 3, kCatalogueStates);
    if (!longer.empty()) {
      level.hints.clear();
      for (const MoveDir d : longer) level.hints.push_back(hint{d});
    }
  }
  level.targetMoves = static_cast<std::int32_t>(level.hints.size());
  dress_level(level, i);
  return level;
}

void dress_level(Level& level, int i) {
  const int family = i < 34 ? 0 : i < 67 ? 1 : 2;
  bool robot = i % 2 == 1;
  std::set<std::pair<int, int>> taken;
  int lo_x = 0, hi_x = 0, lo_z = 0, hi_z = 0;
  bool first = true, star = i % 3 == 2;
  for (tls& t : level.tiles) {
    const MoveDir carry = conveyor_direction(t.type);
    if (carry != MoveDir::None) t.type = conveyor_of_family(carry, family);
    if (robot && t.type == TileType::Empty2nd && !t.still && !t.endPoint && !t.liftOn) {
      t.type = TileType::Robot;
      robot = false;
    }
    if (star && t.type == TileType::Empty && !t.endPoint && !t.liftOn) {
      t.hasStar = true;
      star = false;
    }
    const int x = static_cast<int>(t.pos.x), z = static_cast<int>(t.pos.z);
    taken.insert({x, z});
    lo_x = first ? x : std::min(lo_x, x);
    hi_x = first ? x : std::max(hi_x, x);
    lo_z = first ? z : std::min(lo_z, z);
    hi_z = first ? z : std::max(hi_z, z);
    first = false;
  }
  // Holes strictly inside the board's bounds are kept as Slot records: places of the grid.
  for (int z = lo_z + 1; z < hi_z; ++z)
    for (int x = lo_x + 1; x < hi_x; ++x)
      if (!taken.count({x, z})) {
        tls slot;
        slot.type = TileType::Slot;
        slot.pos = {static_cast<float>(x), 0.0f, static_cast<float>(z)};
        level.tiles.push_back(slot);
      }
  level.name = scene_of_index(i) + "-" + std::to_string(i);
  level.environment = static_cast<EnvType>(i * 15 / kCatalogueSize);
  apply_framing(level);
}

}  // namespace game::rules
