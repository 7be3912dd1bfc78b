// The goals the catalogue's levels must meet together, checked on their measures: depth from the
// second scene on, a unique shortest win everywhere, first levels that play themselves and last
// ones that never do, an optimum that rises, medals to earn, and no board twice.
#pragma once

#include "game/rules/LevelStats.h"

#include <string>
#include <vector>

namespace game::rules {

struct CatalogueGoals {
  std::size_t median_live = 1000;  // live boards of the median level, at least
  int deep_from = 34;              // from this index on, every level offers ...
  std::size_t deep_live = 2000;    // ... this many live boards at least
  double deep_dead_share = 0.2;    // ... and this share of them dead ends at least
  int first_levels = 2;            // the first levels ...
  double first_random = 0.5;       // ... a random player wins above this share
  int last_levels = 20;            // the last levels ...
  double last_random = 0.01;       // ... a random player wins under this share
  int first_optimum = 2;           // the first level's optimum
  int last_optimum_low = 30;       // the mean optimum of the last ten levels lies in here
  int last_optimum_high = 40;
  double medal_low = 0.2;   // the share of levels whose stored solution is longer than the
  double medal_high = 0.3;  // optimum (so a medal can be earned there) lies in here
};

struct CatalogueRow {
  int index = 0;     // in the catalogue
  std::string name;  // for the lines: "Level2-40 (040.json)"
  LevelStats stats;
  int stored = 0;     // moves of the stored solution
  std::string board;  // level_to_text of its tiles: no two levels may share one
};

// One line per goal missed, naming the level and the measure; empty when every goal is met. The
// rows are the whole catalogue, in any order.
std::vector<std::string> catalogue_goal_misses(const std::vector<CatalogueRow>& rows, const CatalogueGoals& goals = {});

}  // namespace game::rules
