// The catalogue plan (bands of levels, each adding one idea, with the targets of their measures),
// the making of one level from it and the dressing of its levels.
#include "game/rules/Catalogue.h"

#include "game/rules/Board.h"
#include "game/rules/Framing.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

namespace game::rules {
namespace {

// Targets at a band's first level (`from`) and at its last (`to`); the levels between interpolate.
struct Range {
  double from;
  double to;
};

struct Band {
  int first;  // catalogue index of the band's first level
  const char* kinds;
  const char* opening;  // ideas the first level's first move shows (its story line says so)
  Range moves;          // the optimum ...
  int slack;            // ... give or take this many moves
  int min_side;
  int max_side;
  Range tiles;
  int meetings;  // meeting tiles at most
  Range live;
  double dead;  // dead-end share at least
  Range random_min;
  Range random_max;
};

constexpr Range kAny{0.0, 0.0};
constexpr Range kAnyShare{1.0, 1.0};

// One idea a band: meeting (a wall stops one of the two), pushing, lifts, loose tiles stopped by
// walls, conveyors (in the order the story meets them), then mixtures of them on ever deeper
// boards. The first two levels play themselves for more than half of the random players; from the
// second scene on every level offers at least 2,000 live boards and a fifth of them dead ends; the
// last twenty leave a random player under one chance in a hundred.
//   first  kinds  opening  optimum  slack  sides  tiles  meetings  live  dead  random at least, at most
constexpr Band kBands[] = {
    {0, "still", "", {2, 2}, 0, 3, 5, {12, 12}, 2, kAny, 0.0, {0.51, 0.51}, kAnyShare},
    {2, "still", "", {3, 3}, 0, 3, 4, {10, 10}, 2, kAny, 0.0, {0.35, 0.35}, kAnyShare},
    {3, "push", "push", {3, 6}, 1, 3, 5, {12, 20}, 2, {20, 200}, 0.1, kAny, kAnyShare},
    {7, "lift", "", {3, 7}, 1, 3, 5, {12, 20}, 2, {20, 200}, 0.0, kAny, kAnyShare},
    {11, "push,still", "", {4, 8}, 1, 3, 5, {14, 20}, 2, {50, 300}, 0.1, kAny, kAnyShare},
    {15, "conveyor", "conveyor", {4, 8}, 1, 3, 5, {14, 20}, 2, {30, 200}, 0.0, kAny, kAnyShare},
    {19, "conveyor,still", "", {6, 11}, 1, 4, 5, {18, 25}, 3, {120, 300}, 0.1, kAny, kAnyShare},
    {27, "push,conveyor", "", {8, 13}, 1, 4, 5, {20, 25}, 3, {800, 2000}, 0.2, kAny, kAnyShare},
    {34, "lift,push", "", {9, 14}, 1, 4, 6, {22, 30}, 3, {2000, 3000}, 0.2, kAny, {0.05, 0.03}},
    {41, "push,still,conveyor", "", {10, 15}, 1, 4, 6, {22, 30}, 3, {2000, 3000}, 0.2, kAny, {0.05, 0.03}},
    {48, "lift,push,still", "", {12, 17}, 1, 4, 6, {24, 32}, 3, {2000, 4000}, 0.2, kAny, {0.03, 0.02}},
    {55, "conveyor,lift,push", "", {13, 18}, 1, 5, 6, {24, 32}, 3, {2000, 4000}, 0.2, kAny, {0.03, 0.02}},
    {61, "push,still,conveyor,lift", "", {15, 20}, 1, 5, 6, {26, 34}, 3, {2500, 5000}, 0.2, kAny, {0.02, 0.01}},
    {67, "push,still,conveyor,lift", "", {18, 26}, 1, 5, 7, {28, 36}, 3, {3000, 10000}, 0.2, kAny, {0.02, 0.009}},
    {80, "push,still,conveyor,lift", "", {26, 35}, 1, 5, 7, {30, 40}, 3, {5000, 20000}, 0.2, kAny, {0.009, 0.009}},
};
// Searches from other seeds, when one does not find a board that meets every target.
constexpr int kSeedAttempts = 40;
constexpr int kFirstPush = 3;
constexpr int kFirstMedal = 7;
constexpr int kMedalEvery = 3;
constexpr int kFirstStar = 18;  // the story's first stars
constexpr int kStarEvery = 3;
constexpr int kTutorials = 2;
constexpr int kPickupLevels[] = {11, 24, 36, 53, 68};  // none with a longer stored solution
// Bands whose small boards drift into corridors (a belt decides where the player goes) without a
// bound on the moves in a row that leave no choice: the band's first level and that bound.
struct ForcedRunBound {
  int band_first;
  int most;
};
constexpr ForcedRunBound kForcedRunBounds[] = {{15, 2}};
constexpr int kSearchRestarts = 60;
constexpr int kSearchSteps = 500;
constexpr std::size_t kLongerSolutionStates = 3'000'000;

TileType conveyor_of_family(MoveDir dir, int family) {
  static constexpr TileType kTypes[3][4] = {
      {TileType::BandaLeft, TileType::BandaRight, TileType::BandaUp, TileType::BandaDown},
      {TileType::BandaDosLeft, TileType::BandaDosRight, TileType::BandaDosUp, TileType::BandaDosDown},
      {TileType::BandaEmptyLeft, TileType::BandaEmptyRight, TileType::BandaEmptyUp, TileType::BandaEmptyDown}};
  return kTypes[family][static_cast<int>(dir)];
}

double along(const Range& r, double t) {
  return r.from + (r.to - r.from) * t;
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
  PlanEntry e;
  e.band_first = band.first;
  LevelTargets& targets = e.targets;
  std::string error;
  parse_kinds(band.kinds, targets.kinds, error);
  if (i == band.first) parse_kinds(band.opening, targets.opening, error);
  // The story line of the first push warns against pushing a tile off the edge.
  targets.keep_tiles = i == kFirstPush;
  const int moves = static_cast<int>(std::lround(along(band.moves, t)));
  targets.min_moves = std::max(2, moves - band.slack);
  targets.max_moves = moves + band.slack;
  targets.min_side = band.min_side;
  targets.max_side = band.max_side;
  targets.max_tiles = static_cast<int>(std::lround(along(band.tiles, t)));
  targets.max_meetings = band.meetings;
  for (const ForcedRunBound& bound : kForcedRunBounds)
    if (bound.band_first == band.first) targets.max_forced_run = bound.most;
  targets.min_live = static_cast<std::size_t>(std::lround(along(band.live, t)));
  targets.min_dead_share = band.dead;
  targets.min_random_share = along(band.random_min, t);
  targets.max_random_share = along(band.random_max, t);
  e.search.restarts = kSearchRestarts;
  e.search.steps = kSearchSteps;
  e.medal = i >= kFirstMedal && (i - kFirstMedal) % kMedalEvery == 0;
  e.tutorial = i < kTutorials;
  e.pickup = std::find(std::begin(kPickupLevels), std::end(kPickupLevels), i) != std::end(kPickupLevels);
  e.star = i >= kFirstStar && (i - kFirstStar) % kStarEvery == 0;
  targets.detour = e.pickup;
  return e;
}

const std::optional<Found>& CatalogueMaker::found(int i) {
  if (const auto it = found_.find(i); it != found_.end()) return it->second;
  PlanEntry plan = plan_entry(i);
  for (int j = plan.band_first; j < i; ++j)
    if (const std::optional<Found>& earlier = found(j))
      plan.targets.avoid.push_back(level_signature(earlier->level, earlier->stats));
  SearchOptions search = plan.search;
  std::optional<Found> best;
  for (int attempt = 0; attempt < kSeedAttempts && (!best || best->miss > 0.0); ++attempt) {
    search.seed = (seed_ * 7919u + static_cast<std::uint64_t>(i)) * 104729u + static_cast<std::uint64_t>(attempt);
    std::optional<Found> here = search_level(plan.targets, search);
    if (here && (!best || here->miss < best->miss)) best = std::move(here);
  }
  return found_[i] = std::move(best);
}

std::optional<CatalogueLevel> CatalogueMaker::make(int i) {
  const PlanEntry plan = plan_entry(i);
  const std::optional<Found>& found = this->found(i);
  if (!found) return std::nullopt;
  CatalogueLevel out;
  out.level = found->level;
  out.stats = found->stats;
  out.miss = found->miss;
  Level& level = out.level;
  if (plan.medal) {
    const auto board = build_board(level);
    const std::vector<MoveDir> longer = longer_solution(*board, out.stats.optimum, 1, 3, kLongerSolutionStates);
    if (!longer.empty()) {
      level.hints.clear();
      for (const MoveDir d : longer) level.hints.push_back(hint{d});
    }
  }
  level.targetMoves = static_cast<std::int32_t>(level.hints.size());
  dress_level(level, i);
  if (plan.star)
    for (tls& t : level.tiles)
      if (t.type == TileType::Empty && !t.endPoint && !t.liftOn) {
        t.hasStar = true;
        break;
      }
  out.tutorial = plan.tutorial;
  if (plan.pickup)
    if (const std::optional<platform::Vec3> at = detour_pickup(level)) out.hintPickups.push_back(*at);
  return out;
}

void dress_level(Level& level, int i) {
  const int family = i < 34 ? 0 : i < 67 ? 1 : 2;
  bool robot = i % 2 == 1;
  std::set<std::pair<int, int>> taken;
  int lo_x = 0, hi_x = 0, lo_z = 0, hi_z = 0;
  bool first = true;
  for (tls& t : level.tiles) {
    const MoveDir carry = conveyor_direction(t.type);
    if (carry != MoveDir::None) t.type = conveyor_of_family(carry, family);
    if (robot && t.type == TileType::Empty2nd && !t.still && !t.endPoint && !t.liftOn) {
      t.type = TileType::Robot;
      robot = false;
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

int built_tiles(const Level& level) {
  return static_cast<int>(
      std::count_if(level.tiles.begin(), level.tiles.end(), [](const tls& t) { return t.type != TileType::Slot; }));
}

}  // namespace game::rules
