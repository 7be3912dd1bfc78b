// The plan of the level catalogue and its making: 100 levels in three scenes, one idea at a time.
//
// The plan is a list of bands. Each band brings one new idea (or a new mixture of the ideas met
// before) and gives, for its first and its last level, the targets of the level measures
// (LevelStats.h): the window of the shortest win, the board's size, the live boards it must offer,
// the share of them that are dead ends and how often a random player may win; the levels between
// take targets in between. So each idea comes first on a small board where it is the whole point,
// and the boards grow deeper as the band goes on. The depth search (DepthSearch.h) finds each
// level. About a quarter of the levels store a natural solution a few moves longer than the
// optimum, so that a medal can be earned there.
//
// The dressing changes nothing in the rules: the conveyor family follows the scene (Banda,
// BandaDos, BandaEmpty), every other level shows its first loose tile as a Robot, holes inside the
// board become Slot records, stars shine from the level whose story first shows them, and the
// environment steps through the fifteen decors. The first two levels are tutorials, and a few
// levels carry a hint pick-up a detour of two moves off the way.
#pragma once

#include "game/rules/DepthSearch.h"
#include "game/state/Records.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace game::rules {

inline constexpr int kCatalogueSize = 100;

struct PlanEntry {
  int band_first = 0;  // the first level of its band
  LevelTargets targets;
  SearchOptions search;   // without its seed (make_catalogue_level gives it)
  bool medal = false;     // store a longer natural solution
  bool tutorial = false;  // the level teaches the first moves: it starts in hint mode
  bool pickup = false;    // a hint pick-up beside Zada's start
  bool star = false;      // a star to collect
};

// The plan entry of catalogue index `i` (0 to kCatalogueSize - 1).
PlanEntry plan_entry(int i);

// The scene of catalogue index `i`: "Level1" for 0-33, "Level2" for 34-66, "Level3" for 67-99.
std::string scene_of_index(int i);

struct CatalogueLevel {
  Level level;
  bool tutorial = false;
  std::vector<platform::Vec3> hintPickups;
  LevelStats stats;   // of the board as found
  double miss = 0.0;  // how far it misses the plan's targets (0: it meets them)
};

// Makes the catalogue's levels (deterministic for a seed): for each, the board the depth search
// finds for its plan entry, dressed. A level's board repeats none of the earlier levels of its
// band, which it makes first when they were not made yet (small boards pruned to their core could
// otherwise come out alike).
class CatalogueMaker {
 public:
  explicit CatalogueMaker(std::uint64_t seed) : seed_(seed) {}

  // Level `i`. When no board meets every target, the nearest one found (its miss above 0);
  // nothing when no board with a win came up.
  std::optional<CatalogueLevel> make(int i);

 private:
  const std::optional<Found>& found(int i);  // the search's board for level `i`, undressed

  std::uint64_t seed_;
  std::map<int, std::optional<Found>> found_;
};

// Dresses a generated level as catalogue entry `i` (names, decor, framing); rules unchanged.
void dress_level(Level& level, int i);

// Tiles the level builds (Slot records are places, not tiles).
int built_tiles(const Level& level);

}  // namespace game::rules
