// The nineteen achievements with their unlock conditions, the three leaderboards, and their ids
// and texts for the games service.
#pragma once

#include "platform/online/GamesService.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Settings;
}

namespace game {

// What an achievement's condition counts.
enum class Counted { Always, CompletedLevels, Medals, AvailableHints, Stars };

// The threshold of a rule that asks for the whole catalogue: its number of levels, whatever that is.
inline constexpr std::int32_t kCatalogueSize = -1;

struct AchievementRule {
  std::string_view role;  // the settings key is "achievements/<role>"
  Counted counted;
  std::int32_t atLeast;  // or kCatalogueSize
  std::string_view title;
  std::string_view description;
};

// In the order the achievement pass requests them; each condition is counted ≥ atLeast.
inline constexpr std::array<AchievementRule, 19> kAchievementRules{{
    {"signedIn", Counted::Always, 0, "Welcome", "Sign in to the games service"},
    {"firstLevel", Counted::CompletedLevels, 1, "First meeting", "Complete a level"},
    {"firstMedal", Counted::Medals, 1, "First medal", "Beat a level's target"},
    {"levels1", Counted::CompletedLevels, 5, "Getting along", "Complete 5 levels"},
    {"hints1", Counted::AvailableHints, 5, "Saving up", "Hold 5 hints"},
    {"stars1", Counted::Stars, 50, "Starry", "Collect 50 stars"},
    {"levels2", Counted::CompletedLevels, 25, "Good company", "Complete 25 levels"},
    {"medals2", Counted::Medals, 5, "Medallist", "Win 5 medals"},
    {"stars2", Counted::Stars, 100, "Starrier", "Collect 100 stars"},
    {"levels3", Counted::CompletedLevels, 50, "Halfway there", "Complete 50 levels"},
    {"hints2", Counted::AvailableHints, 15, "Well prepared", "Hold 15 hints"},
    {"levels4", Counted::CompletedLevels, 75, "Old friends", "Complete 75 levels"},
    {"medals3", Counted::Medals, 10, "Decorated", "Win 10 medals"},
    {"stars3", Counted::Stars, 150, "Starriest", "Collect 150 stars"},
    {"levels5", Counted::CompletedLevels, 90, "Nearly home", "Complete 90 levels"},
    {"hints3", Counted::AvailableHints, 25, "Hoarder", "Hold 25 hints"},
    {"medals4", Counted::Medals, 15, "Champion", "Win 15 medals"},
    {"levels6", Counted::CompletedLevels, kCatalogueSize, "Together at last", "Complete every level"},
    {"medals5", Counted::Medals, 20, "Legend", "Win 20 medals"},
}};

struct LeaderboardRule {
  std::string_view role;  // the settings key is "leaderboards/<role>"
  std::string_view title;
};

// The order SetLeaderBoards reports them in: completed levels, stars, medals.
inline constexpr std::array<LeaderboardRule, 3> kLeaderboardRules{{
    {"levels", "Completed levels"},
    {"stars", "Stars"},
    {"medals", "Medals"},
}};

// The counts a pass compares with.
struct AchievementCounts {
  std::int32_t completedLevels = 0;
  std::int32_t medals = 0;
  std::int32_t availableHints = 0;
  std::int32_t stars = 0;
  std::int32_t catalogueLevels = 0;  // levels in the catalogue
};

// The count the rule asks for; for kCatalogueSize the catalogue's levels, never fewer than one (an
// empty catalogue is never completed).
std::int32_t Threshold(const AchievementRule& rule, const AchievementCounts& counts);

// Whether the rule's condition holds for the counts.
bool Holds(const AchievementRule& rule, const AchievementCounts& counts);

// The ids the service knows them by: the settings' ids where given, else the role names (the
// desktop's local service needs no issued ids). `settings` may be null.
std::array<std::string, 19> AchievementIds(const platform::Settings* settings);
std::array<std::string, 3> LeaderboardIds(const platform::Settings* settings);

// The configuration of a local games service: ids with their titles and texts.
std::vector<platform::AchievementInfo> AchievementCatalogue(const platform::Settings* settings);
std::vector<platform::LeaderboardInfo> LeaderboardCatalogue(const platform::Settings* settings);

}  // namespace game
