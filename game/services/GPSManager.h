// GPSManager: the games service for the game. Signs the player in, unlocks achievements from the
// progress, posts the three scores, opens the two screens, and writes the cloud copy.
#pragma once

#include "game/services/Achievements.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace platform {
class Button;
class GamesService;
class World;
}  // namespace platform

namespace game {

// Why a sign-in was started: what opens once it succeeds.
enum class GPSType : std::int32_t { None = 0, Achievements = 1, Leaderboard = 2 };

class GPSManager : public platform::Component {
 public:
  // The manager of the current scene: the one created last, empty once it is gone.
  static platform::Ref<GPSManager> instance;

  // The account user signed in to the cloud database (set by the account sign-in's answer) and
  // the games-service player's id (set when the games service signs in); empty while nobody is.
  // They last for the run, across scenes, as the two sign-ins do.
  static std::optional<std::string> accountUserId;
  static std::optional<std::string> localUserId;

  platform::Ref<platform::Button> goals;         // opens the leaderboards screen
  platform::Ref<platform::Button> achievements;  // opens the achievements screen

  // Ids known to be unlocked; every value is true.
  std::map<std::string, bool> mUnlockedAchievements;
  std::int32_t totalStars = 0;   // at the last pass
  std::int32_t totalLevels = 0;  // completed levels at the last pass

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  bool Authenticated() const;
  std::string PlayerId() const;

  void SignIn(GPSType type);
  void SignOut();
  void ShowAchievementsUI();
  void ShowLeaderboardUI();
  void SetAchievements();
  void SetLeaderBoards();
  void UnlockAchievement(const std::string& achId);
  void LoadAchievements();
  void GetTotalStarsLevels();

  // Both sign-ins hold (accountUserId and localUserId are set), so a cloud copy can be written.
  static bool CanSaveCloudCopy();
  // Writes the cloud copy of the game state to users/<accountUserId>/<localUserId> through the
  // world's OnlineService; started here, not waited for. Does nothing (with an info line) unless
  // both sign-ins hold. The overload without a world uses the world of `instance`.
  static void DataBase_Save(platform::World& world);
  static void DataBase_Save();

  // The service's ids, from the settings (or the role names) at the start.
  const std::array<std::string, 19>& achievementIds() const { return achievementIds_; }
  const std::array<std::string, 3>& leaderboardIds() const { return leaderboardIds_; }

 private:
  platform::GamesService* games() const;

  std::array<std::string, 19> achievementIds_;
  std::array<std::string, 3> leaderboardIds_;
};

}  // namespace game
