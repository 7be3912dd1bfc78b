// A headless session of the whole game, as the window plays it: the intro of a first start or of a
// returning player (the catalogue set-up with its story lines, the sign-in and the cloud restore),
// the level scenes, the closing scene and the video story, with the host's online part. Input goes
// through the level session's touch path. The simulator's game mode (and so the recorded
// sessions), the input monkey and the whole-game and online game tests drive it. One session at a
// time: the game state is process-wide.
#pragma once

#include "game/board/SessionFrames.h"
#include "game/level/LevelSession.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class HintPickupTable;
class OnlineHost;

struct GameSessionOptions : SessionPace {
  std::filesystem::path saveFolder;     // save.db, the log's folder, the kept sign-in
  std::filesystem::path contentFolder;  // empty: content/ of the source tree
  // The level files; empty: contentFolder/levels with the story table of contentFolder/story. A
  // folder of one's own plays its files' own story lines, and the catalogue has one entry a file.
  std::filesystem::path levelsFolder;
  // The host's online part (settings, games service, rewarded videos, notifications, account and
  // cloud copy). Without it the scenes' service parts stay idle, as in a world with no services.
  bool online = true;
  // settings.json to read; empty: the one in the save folder, as the window reads it.
  std::optional<std::filesystem::path> settingsFile;
  // Pins the device's network reachability; unset: the device's own, and reachable when the
  // settings put every online service on this machine (a test server).
  std::optional<bool> networkReachable;
  // The screen the scenes lay out for, in pixels.
  int screenWidth = LevelSessionOptions::kDefaultWidth;
  int screenHeight = LevelSessionOptions::kDefaultHeight;
};

// What the online part recorded, for read-outs.
struct CloudRequest {
  std::string method;  // "GET", "POST", "PUT"
  std::string path;    // the address's path: no host, no query (keys and tokens stay out)
  long status = 0;     // 0 when no answer came
};
struct PostedNotification {
  std::string title;
  std::string text;
};
struct LeaderboardScore {
  std::string id;
  std::int32_t best = 0;
};

class GameSession {
 public:
  // The longest wait for a scene asked for by name (the intro takes 5 s, the story 18 s).
  static constexpr double kSceneWaitSeconds = 60.0;

  // Starts from what a new start of the game has: a fresh game state, nobody signed in to the
  // account or the games service, no rewarded video ready (those outlive a session in the process).
  explicit GameSession(GameSessionOptions options);
  // The online part goes first: it clears the world while its services are there. Leaves the run's
  // state fresh again.
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // Starts the game where the window does: the intro scene (position 0), with time running, and
  // runs its first frame. False, with an error line, when it was not built.
  bool start();
  // Runs frames until `scene` is the active scene and ready (LevelSession::ready), for at most
  // `seconds`; whether it got there.
  bool wait_for_scene(std::string_view scene, double seconds = kSceneWaitSeconds);

  // The scenes as a player drives them: swipes, clicks, the back key, taps, waits, read-outs.
  LevelSession& play() { return *level_; }
  const LevelSession& play() const { return *level_; }
  OnlineHost* online() { return online_.get(); }
  bool has_online() const { return online_ != nullptr; }

  // The achievements unlocked and the best score of each leaderboard posted, as the games
  // service keeps them; the notifications shown; the requests sent to the account and database
  // services, in order. Empty without the online part.
  std::vector<std::string> unlocked_achievements() const;
  std::vector<LeaderboardScore> leaderboard_scores() const;
  std::vector<PostedNotification> notifications() const;
  const std::vector<CloudRequest>& cloud_requests() const { return requests_; }

  // The number of level files the catalogue is made from (the intro's catalogue size for a folder
  // of one's own).
  std::size_t level_files() const { return levelFiles_; }

 private:
  void step();

  GameSessionOptions options_;
  std::unique_ptr<LevelSession> level_;
  std::unique_ptr<HintPickupTable> pickups_;
  std::unique_ptr<OnlineHost> online_;
  std::vector<CloudRequest> requests_;
  std::size_t levelFiles_ = 0;
};

}  // namespace game
