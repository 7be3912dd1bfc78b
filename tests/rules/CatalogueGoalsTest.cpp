// The catalogue's goals on made-up measures: a catalogue that meets them all, and each goal missed
// by one level or by the whole, named with its measure.
#include "game/rules/CatalogueGoals.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace game::rules {
namespace {

// A hundred levels that meet every goal: the optimum rises from 2 to 35, depth grows, random
// players win the first two levels and none of the last twenty, a quarter store a longer solution.
std::vector<CatalogueRow> good_catalogue() {
  std::vector<CatalogueRow> rows;
  for (int i = 0; i < 100; ++i) {
    CatalogueRow r;
    r.index = i;
    r.name = "Level-" + std::to_string(i);
    r.stats.optimum = 2 + i / 3;
    r.stats.shortestWins = 1;
    r.stats.liveStates = i < 34 ? 500 + 100 * static_cast<std::size_t>(i) : 2000 + static_cast<std::size_t>(i);
    r.stats.deadEndShare = i < 34 ? 0.0 : 0.25;
    r.stats.randomWinShare = i < 2 ? 0.6 : i < 30 ? 0.1 : 0.0;
    r.stored = r.stats.optimum + (i % 4 == 1 ? 2 : 0);
    r.board = "Z " + std::string(static_cast<std::size_t>(i), 'o') + "*\nR *\n";
    rows.push_back(r);
  }
  return rows;
}

TEST(CatalogueGoals, ACatalogueMeetingEveryGoalHasNoMisses) {
  const std::vector<std::string> misses = catalogue_goal_misses(good_catalogue());
  EXPECT_TRUE(misses.empty()) << misses.front();
}

TEST(CatalogueGoals, EachMissNamesTheLevelAndTheMeasure) {
  struct Case {
    const char* goal;
    std::function<void(std::vector<CatalogueRow>&)> spoil;
    const char* line;
    int deep_from = 34;
  };
  const Case cases[] = {
      {"unique", [](auto& r) { r[12].stats.shortestWins = 3; }, "Level-12: shortestWins 3"},
      {"deep live", [](auto& r) { r[34].stats.liveStates = 1999; }, "Level-34: liveStates 1999 under the 2000"},
      {"deep dead ends", [](auto& r) { r[70].stats.deadEndShare = 0.19; }, "Level-70: deadEndShare 19.0% under"},
      {"shallow is fine early", [](auto& r) { r[33].stats.liveStates = 10; }, ""},
      {"first levels", [](auto& r) { r[1].stats.randomWinShare = 0.5; }, "Level-1: randomWinShare 50.0% not above"},
      {"last levels", [](auto& r) { r[80].stats.randomWinShare = 0.01; }, "Level-80: randomWinShare 1.0% not under"},
      {"first optimum", [](auto& r) { r[0].stats.optimum = 3; }, "Level-0: optimum 3 (the first level's is 2)"},
      // With depth asked from index 34 on the median follows; asked of none, it is a goal of its own.
      {"median",
       [](auto& r) {
         for (int i = 0; i < 51; ++i) r[static_cast<std::size_t>(i)].stats.liveStates = 900;
       },
       "the median level's liveStates 900 is under 1000", 100},
      {"last optimum", [](auto& r) { r[95].stats.optimum = 110; },
       "the last 10 levels' mean optimum 40.9 lies outside"},
      {"rising",
       [](auto& r) {
         for (int i = 34; i < 67; ++i) {
           CatalogueRow& row = r[static_cast<std::size_t>(i)];
           row.stored += 2 - row.stats.optimum;  // the medals stay
           row.stats.optimum = 2;
         }
       },
       "Level2: mean optimum 2.0 does not rise"},
      {"boards", [](auto& r) { r[40].board = r[7].board; }, "Level-40: the same board as Level-7"},
      // A Robot is a loose tile dressed, a Slot record a hole: the same board all the same.
      {"dressed boards",
       [](auto& r) {
         r[3].board = "Z obo\n";
         r[4].board = "Z oho\n";
       },
       "Level-4: the same board as Level-3"},
      {"medals",
       [](auto& r) {
         for (auto& row : r) row.stored = row.stats.optimum;
       },
       "0 of 100 levels store a solution longer than the optimum"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.goal);
    std::vector<CatalogueRow> rows = good_catalogue();
    c.spoil(rows);
    CatalogueGoals goals;
    goals.deep_from = c.deep_from;
    const std::vector<std::string> misses = catalogue_goal_misses(rows, goals);
    if (std::string(c.line).empty()) {
      EXPECT_TRUE(misses.empty()) << misses.front();
      continue;
    }
    ASSERT_EQ(misses.size(), 1u) << (misses.empty() ? "none" : misses.back());
    EXPECT_NE(misses[0].find(c.line), std::string::npos) << misses[0];
  }
}

}  // namespace
}  // namespace game::rules
