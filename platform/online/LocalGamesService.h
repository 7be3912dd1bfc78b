// The desktop's own games service: a stable local player id, achievements and best scores in the
// save database, and the two screens handed to the game as data for its panels.
#pragma once

#include "platform/online/GamesService.h"
#include "platform/online/MainThreadQueue.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace platform {

class SaveStore;
class World;

class LocalGamesService : public GamesService {
 public:
  // Preference keys of the local player id (64 bits as two 32-bit halves) and the save entry of
  // the achievements and best scores.
  static constexpr std::string_view kPlayerIdHigh = "GamesService.PlayerId.High";
  static constexpr std::string_view kPlayerIdLow = "GamesService.PlayerId.Low";
  static constexpr std::string_view kEntry = "GamesService";

  // Where a new player id comes from, once per installation (tests give a fixed one).
  using IdSource = std::function<std::uint64_t()>;

  // `store` and `answers` must outlive the service; `store` may be closed (then sign-in fails).
  LocalGamesService(SaveStore& store, MainThreadQueue& answers, std::vector<AchievementInfo> achievements,
                    std::vector<LeaderboardInfo> leaderboards, IdSource new_id = {});
  // Also registers as the world's GamesService, and as itself for the panels that draw its screens.
  LocalGamesService(World& world, SaveStore& store, MainThreadQueue& answers, std::vector<AchievementInfo> achievements,
                    std::vector<LeaderboardInfo> leaderboards, IdSource new_id = {});

  void authenticate(Done done) override;
  bool authenticated() const override { return signed_in_; }
  std::string player_id() const override { return signed_in_ ? player_id_ : std::string(); }
  void sign_out() override;
  void report_progress(std::string_view achievement, double percent, Done done) override;
  void report_score(std::int32_t value, std::string_view leaderboard, Done done) override;
  void load_achievements(std::function<void(std::vector<AchievementState>)> done) override;
  void show_achievements_ui() override;
  void show_leaderboard_ui() override;

  // The screens as they stand.
  AchievementsScreen achievements_screen() const;
  LeaderboardsScreen leaderboards_screen() const;
  // Who draws the screens when the game asks for them.
  void set_screen_listeners(std::function<void(const AchievementsScreen&)> achievements,
                            std::function<void(const LeaderboardsScreen&)> leaderboards);

  // The id text for a 64-bit number: "local-" and 16 hex digits (fit for a database key).
  static std::string player_id_text(std::uint64_t id);
  // A new id derived from this machine and this game (the same after a reinstall on the same
  // machine, so the cloud copy is found again), or random when the machine has no id.
  static std::uint64_t machine_player_id();

 private:
  void load();
  bool save();
  void answer(Done done, bool success);

  SaveStore& store_;
  MainThreadQueue& answers_;
  std::vector<AchievementInfo> achievements_;
  std::vector<LeaderboardInfo> leaderboards_;
  IdSource new_id_;
  bool signed_in_ = false;
  bool loaded_ = false;
  std::string player_id_;
  std::map<std::string, double, std::less<>> progress_;    // achievement id → percent
  std::map<std::string, std::int32_t, std::less<>> best_;  // leaderboard id → best score
  std::function<void(const AchievementsScreen&)> on_achievements_;
  std::function<void(const LeaderboardsScreen&)> on_leaderboards_;
};

}  // namespace platform
