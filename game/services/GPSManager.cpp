// The games service manager and the cloud copy's write.
#include "game/services/GPSManager.h"

#include "game/services/CloudCopy.h"
#include "game/services/GameAATemp.h"
#include "game/state/GameAA.h"
#include "game/state/GuestPlay.h"
#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/device/Settings.h"
#include "platform/online/GamesService.h"
#include "platform/online/OnlineService.h"
#include "platform/ui/Button.h"

namespace game {

// Keeps the games service in step with the player's progress and writes that progress to the
// cloud. A manager signs in at Start, or finds the player already signed in, then runs
// SetAchievements and SetLeaderBoards in that order, because the first counts the totals that the
// second posts. The two user ids are static and outlive a scene's manager, and DataBase_Save needs
// both. Answers may come after the manager has gone, so its service callbacks hold a Ref and check
// it first. While a guest level is active nothing is unlocked, posted or saved.
platform::Ref<GPSManager> GPSManager::instance;
std::optional<std::string> GPSManager::accountUserId;
std::optional<std::string> GPSManager::localUserId;

void GPSManager::Awake() {
  instance = ref_as(this);
  // Ready before Start, so the intro and other components can ask at once.
  const platform::Settings* settings = world().find_service<platform::Settings>();
  achievementIds_ = AchievementIds(settings);
  leaderboardIds_ = LeaderboardIds(settings);
}

void GPSManager::OnDestroy() {
  // Clears the reference only if it is still this manager's. If the next scene's manager has
  // already run Awake, an unconditional reset would wipe out the newer one.
  if (instance.get() == this) instance = {};
}

platform::GamesService* GPSManager::games() const {
  return world().find_service<platform::GamesService>();
}

bool GPSManager::Authenticated() const {
  const platform::GamesService* service = games();
  return service && service->authenticated();
}

std::string GPSManager::PlayerId() const {
  const platform::GamesService* service = games();
  return service ? service->player_id() : std::string();
}

// GPSType::None makes the sign-in started here open no screen when it succeeds. If the player is
// already signed in, the same id and progress steps run directly.
void GPSManager::Start() {
  if (Authenticated()) {
    localUserId = PlayerId();
    SetAchievements();
    SetLeaderBoards();
  } else {
    SignIn(GPSType::None);
  }
  platform::Button* leaderboards = goals.get();
  platform::Button* list = achievements.get();
  // Both buttons must be set: with only one of them, neither gets a listener.
  if (leaderboards && list) {
    const platform::Ref<GPSManager> self = ref_as(this);
    leaderboards->add_listener([self] {
      if (GPSManager* m = self.get()) m->ShowLeaderboardUI();
    });
    list->add_listener([self] {
      if (GPSManager* m = self.get()) m->ShowAchievementsUI();
    });
  }
}

// `type` travels with the request, so the screen the player asked for opens once the sign-in
// succeeds. ShowAchievementsUI and ShowLeaderboardUI come here when nobody is signed in, and the
// answer calls them again.
void GPSManager::SignIn(GPSType type) {
  platform::GamesService* service = games();
  if (!service) {
    // A host without a games service (headless runs): nothing failed, there is nobody to ask.
    platform::log::info("games service: none on this device; achievements and scores stay off");
    return;
  }
  const platform::Ref<GPSManager> self = ref_as(this);
  service->authenticate([self, type](bool success) {
    GPSManager* m = self.get();
    if (!m) return;  // the scene is gone; the next scene's manager sends the progress
    if (!success) {
      platform::log::warning("Failed to sign in with Google Play Games.");
      return;
    }
    // The id is stored first, as CanSaveCloudCopy depends on it, and the progress is sent before a
    // screen opens.
    localUserId = m->PlayerId();
    m->SetAchievements();
    m->SetLeaderBoards();
    if (type == GPSType::Leaderboard) m->ShowLeaderboardUI();
    if (type == GPSType::Achievements) m->ShowAchievementsUI();
    platform::log::info("Login successful!");
  });
}

// Dropping localUserId also turns cloud saving off, since CanSaveCloudCopy needs both ids. The
// account user stays signed in.
void GPSManager::SignOut() {
  if (platform::GamesService* service = games()) service->sign_out();
  localUserId.reset();
}

void GPSManager::ShowAchievementsUI() {
  if (Authenticated()) {
    // games() needs no null check here, because Authenticated is true only when the service
    // exists.
    games()->show_achievements_ui();
  } else {
    SignIn(GPSType::Achievements);
  }
}

void GPSManager::ShowLeaderboardUI() {
  if (Authenticated()) {
    games()->show_leaderboard_ui();
  } else {
    SignIn(GPSType::Leaderboard);
  }
}

// Counts afresh from zero on each call, so repeated passes do not add up. Records with 3, 2 and 0
// stars, the first two completed, give totalStars 5 and totalLevels 2.
void GPSManager::GetTotalStarsLevels() {
  totalStars = 0;
  totalLevels = 0;
  for (const LevelProps& p : GameManager::AA().levelProps) {
    totalStars += p.stars;
    if (p.levelComplete) ++totalLevels;
  }
}

void GPSManager::SetAchievements() {
  // A guest level's record is no progress of the player's: nothing is unlocked or posted from it.
  if (GuestPlay::Active()) return;
  // Only starts the load; the loop below does not wait for its answer. Ids already in
  // mUnlockedAchievements are skipped by UnlockAchievement.
  LoadAchievements();
  GetTotalStarsLevels();
  const GameAA& aa = GameManager::AA();
  const AchievementCounts counts{totalLevels, aa.totalMedals, aa.availableHints, totalStars,
                                 static_cast<std::int32_t>(aa.levels.size())};
  // Rule i belongs to achievementIds_[i], so the rule table and the id list must keep the same
  // order.
  for (std::size_t i = 0; i < kAchievementRules.size(); ++i)
    if (Holds(kAchievementRules[i], counts)) UnlockAchievement(achievementIds_[i]);
}

// Posts the totals as they were last counted; on a new manager they are 0 until SetAchievements
// has run.
void GPSManager::SetLeaderBoards() {
  if (GuestPlay::Active()) return;
  platform::GamesService* service = games();
  if (!service) return;
  // The index fixes the meaning of each leaderboard id: 0 is completed levels, 1 is stars, 2 is
  // medals.
  service->report_score(totalLevels, leaderboardIds_[0], {});
  service->report_score(totalStars, leaderboardIds_[1], {});
  service->report_score(GameManager::AA().totalMedals, leaderboardIds_[2], {});
}

void GPSManager::UnlockAchievement(const std::string& achId) {
  if (!Authenticated() || mUnlockedAchievements.count(achId) > 0) return;
  games()->report_progress(achId, 100.0, {});
  // Marked on sending, without waiting for an answer, so this manager reports an id once. The map
  // is a member, so the next scene's manager starts with an empty one.
  mUnlockedAchievements[achId] = true;
}

void GPSManager::LoadAchievements() {
  platform::GamesService* service = games();
  if (!service) return;
  const platform::Ref<GPSManager> self = ref_as(this);
  service->load_achievements([self](std::vector<platform::AchievementState> list) {
    GPSManager* m = self.get();
    if (!m) return;
    for (const platform::AchievementState& a : list)
      if (a.completed) m->mUnlockedAchievements[a.id] = true;
  });
}

bool GPSManager::CanSaveCloudCopy() {
  // The cloud copy is of the player's record, never of a guest level's (GuestPlay.h).
  return accountUserId.has_value() && localUserId.has_value() && !GuestPlay::Active();
}

void GPSManager::DataBase_Save() {
  GPSManager* manager = instance.get();
  if (!manager) {
    platform::log::info("cloud copy: not written, as this scene has no games service manager");
    return;
  }
  DataBase_Save(manager->world());
}

void GPSManager::DataBase_Save(platform::World& world) {
  platform::OnlineService* online = world.find_service<platform::OnlineService>();
  if (!CanSaveCloudCopy() || !online) {
    platform::log::info("cloud copy: not written, as no account user or no games-service player is signed in");
    return;
  }
  // The ids are copied out of the statics, so the path and the log text are built from the same
  // values.
  const std::string userId = *accountUserId;
  const std::string playerId = *localUserId;
  // Written to text now, so later changes of the game state do not reach this write.
  std::string json = ToJson(GameAATemp::From(GameManager::AA()));
  platform::log::info("Data Saved Init...");
  const std::string where = CloudCopy::LogSafe("users/" + userId + "/" + playerId);
  // The callback owns its copies of the text and path and does not touch the manager, so the
  // answer can come after a scene change.
  online->write({"users", userId, playerId}, json, [json, where](const platform::WriteAnswer& answer) {
    if (answer.status == platform::CallStatus::Ok) {
      platform::log::info("Data Saved OK {}", json);
      return;
    }
    // Tested before the failure lines because being overtaken by a newer copy is no error: the
    // newer one carries the later state.
    if (answer.replaced) {
      platform::log::info("cloud copy: a newer copy of {} was sent in place of this one", where);
      return;
    }
    platform::log::info("Data Saved Error");
    platform::log::warning("cloud copy: the write of {} failed ({}); the next scene change writes it again", where,
                           answer.error);
  });
}

}  // namespace game
