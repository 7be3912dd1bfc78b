// Checking the catalogue's goals on the measures of its levels.
#include "game/rules/CatalogueGoals.h"

#include "game/rules/Catalogue.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>

namespace game::rules {
namespace {

// Checks a whole catalogue's measured levels against the goals and words each miss as a line of
// text. One pass over the rows, sorted by index, tests each level alone and gathers the medal
// count, the optimum sums per scene and the boards met so far. The checks on the median, the last
// levels, the scene means and the medal share then use those totals. Comparisons use the raw
// shares, so a share of 0.19996 can print as 20.0% and still miss a goal of 0.2.
std::string percent(double share) {
  return fmt::format("{:.1f}%", 100.0 * share);
}

// A board text with the dressing taken off: a Robot is a loose tile, a Slot record a hole.
std::string same_looking(std::string board) {
  for (char& c : board) c = c == 'h' ? 'b' : c == '_' ? '.' : c;
  return board;
}

}  // namespace

std::vector<std::string> catalogue_goal_misses(const std::vector<CatalogueRow>& unsorted, const CatalogueGoals& g) {
  std::vector<std::string> misses;
  // The median and the means below need at least one row.
  if (unsorted.empty()) return {"the catalogue has no levels"};
  std::vector<CatalogueRow> rows = unsorted;
  // The order matters twice: a repeated board is reported against the lowest index that has it,
  // and the last levels are taken from the end of `rows`.
  std::sort(rows.begin(), rows.end(), [](const CatalogueRow& a, const CatalogueRow& b) { return a.index < b.index; });
  const int count = static_cast<int>(rows.size());
  int medals = 0;
  std::map<std::string, std::pair<double, int>> scene_moves;  // sum and count of the optimum
  std::map<std::string, std::string> boards;                  // board text to the first level with it
  for (const CatalogueRow& r : rows) {
    if (!r.board.empty()) {
      const auto [first, fresh] = boards.try_emplace(same_looking(r.board), r.name);
      if (!fresh) misses.push_back(fmt::format("{}: the same board as {}", r.name, first->second));
    }
    const LevelStats& s = r.stats;
    if (s.shortestWins != 1)
      misses.push_back(
          fmt::format("{}: shortestWins {} (every level needs a unique shortest win)", r.name, s.shortestWins));
    if (r.index >= g.deep_from && s.liveStates < g.deep_live)
      misses.push_back(fmt::format("{}: liveStates {} under the {} every level from index {} on needs", r.name,
                                   s.liveStates, g.deep_live, g.deep_from));
    if (r.index >= g.deep_from && s.deadEndShare < g.deep_dead_share)
      misses.push_back(fmt::format("{}: deadEndShare {} under the {} every level from index {} on needs", r.name,
                                   percent(s.deadEndShare), percent(g.deep_dead_share), g.deep_from));
    if (r.index < g.first_levels && s.randomWinShare <= g.first_random)
      misses.push_back(fmt::format("{}: randomWinShare {} not above the {} of the first {} levels", r.name,
                                   percent(s.randomWinShare), percent(g.first_random), g.first_levels));
    // Takes the indices to run from 0 to count - 1: with 100 rows and 20 last levels, it starts at
    // index 80. With fewer rows than `last_levels` the bound is negative and every row is tested.
    if (r.index >= count - g.last_levels && s.randomWinShare >= g.last_random)
      misses.push_back(fmt::format("{}: randomWinShare {} not under the {} of the last {} levels", r.name,
                                   percent(s.randomWinShare), percent(g.last_random), g.last_levels));
    if (r.index == 0 && s.optimum != g.first_optimum)
      misses.push_back(fmt::format("{}: optimum {} (the first level's is {})", r.name, s.optimum, g.first_optimum));
    medals += r.stored > s.optimum;
    // A scene's entry starts at zero and is made only when a level counts towards it, so the
    // division by its count below is never by zero.
    auto& [sum, n] = scene_moves[scene_of_index(r.index)];
    sum += s.optimum;
    ++n;
  }
  std::vector<std::size_t> live;
  for (const CatalogueRow& r : rows) live.push_back(r.stats.liveStates);
  // Only the middle element has to land in its sorted place. For an even count that is the upper
  // of the two middle ones: of 100 levels, the 51st smallest.
  std::nth_element(live.begin(), live.begin() + static_cast<std::ptrdiff_t>(live.size() / 2), live.end());
  const std::size_t median = live[live.size() / 2];
  if (median < g.median_live)
    misses.push_back(fmt::format("the median level's liveStates {} is under {}", median, g.median_live));
  double last_sum = 0.0;
  const int last = std::min(10, count);
  for (int i = count - last; i < count; ++i) last_sum += rows[static_cast<std::size_t>(i)].stats.optimum;
  const double last_mean = last_sum / last;
  if (last_mean < g.last_optimum_low || last_mean > g.last_optimum_high)
    misses.push_back(fmt::format("the last {} levels' mean optimum {:.1f} lies outside {} to {}", last, last_mean,
                                 g.last_optimum_low, g.last_optimum_high));
  // Starts below any mean of move counts, so the first scene passes. Each scene is compared with
  // the one just before it, even if that one missed: means of 5, 4 and 4.5 give one line, for the
  // second scene.
  double before = -1.0;
  for (const auto& [scene, moves] : scene_moves) {  // "Level1" < "Level2" < "Level3"
    const double mean = moves.first / moves.second;
    if (mean <= before)
      misses.push_back(
          fmt::format("{}: mean optimum {:.1f} does not rise above the scene before ({:.1f})", scene, mean, before));
    before = mean;
  }
  const double medal_share = static_cast<double>(medals) / count;
  if (medal_share < g.medal_low || medal_share > g.medal_high)
    misses.push_back(fmt::format("{} of {} levels store a solution longer than the optimum ({}), outside {} to {}",
                                 medals, count, percent(medal_share), percent(g.medal_low), percent(g.medal_high)));
  return misses;
}

}  // namespace game::rules
