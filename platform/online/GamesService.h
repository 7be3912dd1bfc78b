// The games service seen by the game: player sign-in, achievements, leaderboards and the
// service's two screens. A mobile build plugs its platform's client in behind this interface; the
// desktop has LocalGamesService. Answers arrive later, on the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct AchievementState {
  std::string id;
  bool completed = false;
};

// What the service shows for an achievement or a board (its configuration).
struct AchievementInfo {
  std::string id;
  std::string title;
  std::string description;
};
struct LeaderboardInfo {
  std::string id;
  std::string title;
};

// The two screens as data, for panels drawn by the game.
struct AchievementsScreen {
  struct Row {
    std::string id;
    std::string title;
    std::string description;
    bool unlocked = false;
  };
  std::vector<Row> rows;  // in the configuration's order
};
struct LeaderboardsScreen {
  struct Row {
    std::string id;
    std::string title;
    std::optional<std::int32_t> best;  // the player's best score; nothing before the first
  };
  std::vector<Row> rows;
};

class GamesService {
 public:
  using Done = std::function<void(bool success)>;

  virtual ~GamesService() = default;

  // Signs the local player in; `done` gets the outcome on the main thread.
  virtual void authenticate(Done done) = 0;
  virtual bool authenticated() const = 0;
  // The signed-in player's id; empty while signed out.
  virtual std::string player_id() const = 0;
  virtual void sign_out() = 0;

  // Progress of an achievement in percent (100 unlocks it).
  virtual void report_progress(std::string_view achievement, double percent, Done done) = 0;
  virtual void report_score(std::int32_t value, std::string_view leaderboard, Done done) = 0;
  // The player's achievements with their completed flags.
  virtual void load_achievements(std::function<void(std::vector<AchievementState>)> done) = 0;

  // Opens the service's screens (the local service hands them to the screen listener).
  virtual void show_achievements_ui() = 0;
  virtual void show_leaderboard_ui() = 0;
};

}  // namespace platform
