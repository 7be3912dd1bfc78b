// Achievement conditions and the ids and texts of the games service's configuration.
#include "game/services/Achievements.h"

#include "platform/device/Settings.h"

#include <algorithm>

namespace game {
namespace {

// Judges achievement rules against the player's counts and builds the id and text lists for the
// games service, keeping no state. The catalogue functions take their ids from the id functions,
// so both agree on them. Entries are matched by index: settings key i and rule i must mean the
// same item, so reorder them together. A set but empty id falls back to the role.
std::string id_for(const platform::Settings* settings, std::string_view key, std::string_view role) {
  if (settings && settings->is_set(key) && !settings->text(key).empty()) return settings->text(key);
  return std::string(role);
}

}  // namespace

// With 90 levels in the catalogue, levels6 asks for 90; with none it asks for 1, which 0 completed
// levels cannot reach.
std::int32_t Threshold(const AchievementRule& rule, const AchievementCounts& counts) {
  return rule.atLeast == kCatalogueSize ? std::max<std::int32_t>(counts.catalogueLevels, 1) : rule.atLeast;
}

bool Holds(const AchievementRule& rule, const AchievementCounts& counts) {
  const std::int32_t atLeast = Threshold(rule, counts);
  switch (rule.counted) {
    case Counted::Always:
      // The threshold plays no part here, so signedIn holds even with all counts at zero.
      return true;
    case Counted::CompletedLevels:
      return counts.completedLevels >= atLeast;
    case Counted::Medals:
      return counts.medals >= atLeast;
    case Counted::AvailableHints:
      return counts.availableHints >= atLeast;
    case Counted::Stars:
      return counts.stars >= atLeast;
  }
  // Reached only by a value outside the enumerators; such a rule stays unmet.
  return false;
}

std::array<std::string, 19> AchievementIds(const platform::Settings* settings) {
  std::array<std::string, 19> ids;
  for (std::size_t i = 0; i < ids.size(); ++i)
    ids[i] = id_for(settings, platform::setting::kAchievements[i], kAchievementRules[i].role);
  return ids;
}

std::array<std::string, 3> LeaderboardIds(const platform::Settings* settings) {
  std::array<std::string, 3> ids;
  for (std::size_t i = 0; i < ids.size(); ++i)
    ids[i] = id_for(settings, platform::setting::kLeaderboards[i], kLeaderboardRules[i].role);
  return ids;
}

std::vector<platform::AchievementInfo> AchievementCatalogue(const platform::Settings* settings) {
  const std::array<std::string, 19> ids = AchievementIds(settings);
  std::vector<platform::AchievementInfo> out;
  for (std::size_t i = 0; i < ids.size(); ++i)
    out.push_back({ids[i], std::string(kAchievementRules[i].title), std::string(kAchievementRules[i].description)});
  return out;
}

std::vector<platform::LeaderboardInfo> LeaderboardCatalogue(const platform::Settings* settings) {
  const std::array<std::string, 3> ids = LeaderboardIds(settings);
  std::vector<platform::LeaderboardInfo> out;
  for (std::size_t i = 0; i < ids.size(); ++i) out.push_back({ids[i], std::string(kLeaderboardRules[i].title)});
  return out;
}

}  // namespace game
